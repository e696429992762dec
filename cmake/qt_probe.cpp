// Compiled with the include path of the whole program by the layer test, which expects it
// to fail: Qt is seen by the platform layer alone.
#include <QString>
