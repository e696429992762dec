// Screen, metrics, version, and starting the layer for tools.

#include "platform/system.h"

#include "platform/qt/internal.h"

namespace plat {

Size ScreenSize() { return {800, 800}; }
Rect WorkArea() { return {0, 0, 800, 800}; }
bool CanPlaceWindows() { return true; }
int  Metric(MetricId) { return 0; }
Version SystemVersion() { return {"Linux", 0, 0, {}}; }
bool StartLayer(int&, char**, Display) { return false; }
bool HasScreen() { return false; }
void StopLayer() {}

}  // namespace plat
