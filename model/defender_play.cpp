// The defenders' choice of card along the solution tree, by the rules and by the search.

#include "model/defender_play.h"

#include "model/model_state.h"

int g_SideCardList[2][SIDE_LIST_SIZE];
int g_FullSearch;
SearchReport g_LastSearch;
