// main(): sets up the environment and the application object, then runs the program.

#include "platform/system.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return plat::AppMain();
}
