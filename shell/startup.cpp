// The program's entry: start-up, the one message loop and shutdown.

#include "platform/system.h"

int plat::AppMain()
{
    return 0;
}
