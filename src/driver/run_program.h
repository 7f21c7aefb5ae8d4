// The program's entry: start-up, the loop of calculation runs, and the way out.
#pragma once

#include "platform/platform.h"

// Runs the program on the platform until the user stops; every way out ends through
// platform.Exit with the program's exit code.
[[noreturn]] void RunProgram(Platform& platform);
