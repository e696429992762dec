#pragma once
// The leak checker's suppressions of every fuzz target that draws text: fontconfig keeps a
// cache it never frees, and at exit the checker would report it as a finding of whatever
// input ran last. One translation unit per target includes this.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
