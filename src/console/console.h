// Console: the platform together with the window stack. Every operation of the console
// toolkit takes it; one instance lives in the program's state.
#pragma once

#include "console/text_windows.h"
#include "platform/platform.h"

struct Console {
  explicit Console(Platform& platform) : platform(platform) {}

  Platform& platform;
  WindowStack windows;

  Screen& screen() { return platform.screen(); }
};
