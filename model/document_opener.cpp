// The document opener: forgets the previous document, reads the new one by its name and
// first byte, and hands scripts and books on to the lessons.

#include "model/document_opener.h"

#include "model/model_state.h"

char g_TextBuf[TEXT_BUF_SIZE];
int g_TextLength;

void OpenDocument() {}
