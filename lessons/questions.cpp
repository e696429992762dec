// Questions in scripts. This version asks nothing: the script waits at the lb tag for the
// playback commands, as after a wrong answer.
#include "lessons/questions.h"

void ExecuteQuestionTag() {}

int ScriptQuestionWaiting()
{
    return 0;
}

void QuizKeyChar(unsigned char) {}
