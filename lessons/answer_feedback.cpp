// Answer feedback and sounds. A clip named by the script is played only inside the working
// folder, through the same confined road as every outside effect; the sounds are the
// working folder's "sounds\win0".."win8" and "lose0".."lose8", silent when missing.
#include "lessons/answer_feedback.h"

#include "lessons/lessons_state.h"
#include "lessons/lin_format.h"
#include "lessons/questions.h"
#include "lessons/tag_executor.h"
#include "model/deal_model.h"
#include "model/end_of_play.h"
#include "model/model_state.h"

#include "platform/clock.h"

#include <cstdio>
#include <cstring>

void AnswerClipKey(char* out, int size)
{
    static const char STRAIN_LETTERS[] = "NSHDC";
    auto n = static_cast<std::size_t>(size);
    out[0] = 0;
    int q = CurrentQuestion();
    int item = g_QuizInput.chosen;
    switch (g_QuestionType[q]) {
    case QT_CHOICE:
        if (item >= 0 && item < QUESTION_CHOICES_MAX)
            std::snprintf(out, n, "%d", item + 1);
        break;
    case QT_CARD:
        if (item >= 0 && item < QUESTION_CARDS && g_QuestionCards[q][0][item] != 0) {
            int card = g_QuestionCards[q][0][item];
            std::snprintf(out, n, "%c%c", g_FileSuitLetters[CardSuit(card)], g_FileRankLetters[CardRank(card)]);
        }
        break;
    case QT_CALL:
        if (g_UserCallLevel == 0 && g_UserCallStrain >= CALL_PASS && g_UserCallStrain <= CALL_REDOUBLE)
            std::snprintf(out, n, "%c", "?PDR"[g_UserCallStrain]);
        else if (g_UserCallLevel >= 1 && g_UserCallLevel <= 7 && g_UserCallStrain >= 0 && g_UserCallStrain <= 4)
            std::snprintf(out, n, "%d%c", g_UserCallLevel, STRAIN_LETTERS[g_UserCallStrain]);
        break;
    default: break;
    }
}

// The clip the script's as list names for the key; false when no entry begins with it.
// A name too long for a path is refused as if absent.
static bool FindAnswerClip(const char* key, char* name, int size)
{
    int keyLength = static_cast<int>(std::strlen(key));
    if (keyLength == 0)
        return false;
    const char* entry = g_AnswerClips;
    while (*entry != 0) {
        bool match = true;
        for (int i = 0; i < keyLength && match; i++)
            match = UpperAscii(entry[i]) == key[i];
        if (match) {
            int n = 0;
            const char* c = entry + keyLength;
            for (; *c != 0 && *c != ','; c++)
                if (n < size - 1)
                    name[n++] = *c;
            name[n] = 0;
            return true;
        }
        const char* comma = std::strchr(entry, ',');
        if (comma == nullptr)
            break;
        entry = comma + 1;
    }
    return false;
}

int GiveAnswerFeedback(int right)
{
    bool problem = g_DocMode == DOC_PROBLEM;
    if (right && g_ContinueOnRight == 1 && !problem) {
        // The step on runs after the input handler has returned: it may open a new
        // question or replace the deal window that is handling the input.
        QueueContinuation();
        g_AnswerState = ANSWER_OPEN;
        return 1;
    }
    if (!right && !problem) {
        char key[8], clip[LINK_NAME_SIZE + 1];
        AnswerClipKey(key, sizeof key);
        if (FindAnswerClip(key, clip, sizeof clip)) {
            if (g_Sound == 1 && clip[0] != 0 && std::strlen(clip) < LINK_NAME_SIZE)
                RequestOutsideEffect(EFFECT_VIDEO, clip);
            return 0;
        }
    }
    PlayResultSound(right);
    return 0;
}

void PickRandomRemark()
{
    bool right = g_AnswerState == ANSWER_RIGHT;
    int count = right ? g_RightRemarkCount : g_WrongRemarkCount;
    int last = (count < REMARKS ? count : REMARKS) - 1;
    if (last < 1)
        return;
    const char (*remarks)[REMARK_SIZE] = right ? g_RightRemarks : g_WrongRemarks;
    std::snprintf(g_QuestionFeedback, sizeof g_QuestionFeedback, "%s", remarks[plat::Random() % (last + 1)]);
    g_FeedbackSuitSymbols = 0;
    for (const char* c = g_QuestionFeedback; *c != 0; c++)
        if (c[0] == '@' && SuitOfLetter(c[1]) != 0)
            g_FeedbackSuitSymbols = 1;
}
