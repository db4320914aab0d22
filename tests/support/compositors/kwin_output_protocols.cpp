// KWin's output protocols for the output tool, as wayland-scanner writes them: C that compiles
// as C++ once the headers have declared each interface extern, so the project needs no C
// compiler and keeps its C++ warnings. The scanner's hidden-visibility mark on those
// redeclarations means nothing in an executable.
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#include "kde-output-device-v2-protocol.c"     // NOLINT(bugprone-suspicious-include)
#include "kde-output-management-v2-protocol.c" // NOLINT(bugprone-suspicious-include)
#pragma GCC diagnostic pop
