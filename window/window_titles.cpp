// The board title and the paragraph shown: the title shows no caption of its own; opening a
// document through it is what creates the deal window the first time.

#include "window/window_titles.h"

#include "model/deal_model.h"
#include "model/model_state.h"
#include "model/problem_file.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/window.h"

void UpdateBoardTitle()
{
    CreateDealWnd();
}

void GoToParagraph(int n)
{
    int old = g_CurParagraph;
    if (n > g_LastParagraph)
        n = g_LastParagraph;
    if (n < 0)
        return;
    g_CurParagraph = n;
    if (g_DocMode == DOC_TEXT)
        MarkParagraphHook(old, 0);
    if (g_DocMode == DOC_PROBLEM && n != old)
        ApplyParagraphDeal();
    if (g_hDealWnd.id)
        plat::Focus(g_hDealWnd);
}
