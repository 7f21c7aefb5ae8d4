// Pop-up windows that save the screen rectangle they cover and put it back when they
// close, and frames drawn without saving. At most ten windows are open at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/screen.h"

struct Console;

// FrameStyle: 0 no frame, 1 single line, 2 double line.
enum FrameStyle : int { kNoFrame = 0, kSingleLine = 1, kDoubleLine = 2 };

struct TextWindow {
  std::uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // saved rectangle, 1-based screen coordinates
  std::uint8_t cursorX = 0, cursorY = 0;        // cursor within the window then active
  std::uint8_t windowLeft = 0, windowTop = 0, windowRight = 0, windowBottom = 0;  // 0-based
  std::vector<Cell> cells;  // row by row from y1 to y2, each row from x1 to x2
};

struct WindowStack {
  static constexpr int kMaxWindows = 10;
  std::array<std::unique_ptr<TextWindow>, kMaxWindows> slots;  // slot 0 is the first opened
  int count = 0;
};

void InitWindows(Console& console);
void OpenWindow(Console& console, int x1, int y1, int x2, int y2, int frameStyle);
void DrawWindow(Console& console, int x1, int y1, int x2, int y2, int frameStyle);
void DrawFrame(Console& console, int x1, int y1, int x2, int y2, int frameStyle);
void CloseWindow(Console& console);
