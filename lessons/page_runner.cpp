// The LIN page runner.
#include "lessons/page_runner.h"

void RunMoviePage(int page) {}
void ResetMovieState() {}
void ResetBoardState(int dealer) {}
