// main(): starts the layer on the screen (headless when there is none), runs the program, then
// destroys what is left before the application object goes.

#include "platform/system.h"

int main(int argc, char** argv)
{
    if (!plat::StartLayer(argc, argv, plat::Display::Screen))
        return 1;
    int code = plat::AppMain();
    plat::StopLayer();
    return code;
}
