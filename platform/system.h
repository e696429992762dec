#pragma once
// Screen, version, metrics and the program entry.

namespace plat {
// The program's entry, defined by the shell and called by main() once the layer is up.
int AppMain();
}
