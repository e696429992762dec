// The defenders' look-ahead over the remaining cards.

#include "model/defender_search.h"
