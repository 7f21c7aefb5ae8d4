// Test helpers of the console toolkit: a scripted platform that keeps a copy of the screen
// at every key press read (to see what a pop-up shows while it waits), and screen snapshots.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "support/scripted_platform.h"

class WatchedPlatform : public ScriptedPlatform {
 public:
  struct AtKeyRead {
    Screen screen;
    std::size_t tones;
  };

  // Keeps the screen at the first code of every key press (not before a scan code).
  std::uint8_t ReadKey() override {
    const bool scanCodeNext = zeroRead_;
    if (!scanCodeNext) seen.push_back({screen(), Tones().size()});
    const std::uint8_t code = ScriptedPlatform::ReadKey();
    zeroRead_ = code == 0 && !scanCodeNext;
    return code;
  }

  // The script as a list: key names, or text typed key by key.
  void Script(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      if (CodesOfKeyName(entry).empty())
        Type(entry);
      else
        Key(entry);
    }
  }

  std::vector<AtKeyRead> seen;

 private:
  bool zeroRead_ = false;
};

// The characters of columns from..to of a screen row, as bytes.
inline std::string RowBytes(const Screen& screen, int row, int from = 1,
                            int to = Screen::kColumns) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(screen.GetCell(column, row).character);
  return text;
}

// Fills every cell with a character and attribute that depend on its place, so that any
// cell put back wrongly shows.
inline void FillWithPattern(Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      screen.SetCell(column, row,
                     Cell{static_cast<std::uint8_t>('!' + (column * 7 + row * 3) % 90),
                          static_cast<std::uint8_t>((column + row * 5) % 128)});
}

// Everything a window must leave as it was: the cells, the active window and the cursor.
struct ScreenState {
  std::vector<Cell> cells;
  int left, top, right, bottom, cursorX, cursorY;
  bool operator==(const ScreenState&) const = default;
};

inline ScreenState StateOf(const Screen& screen) {
  ScreenState state{};
  state.left = screen.WindowLeft();
  state.top = screen.WindowTop();
  state.right = screen.WindowRight();
  state.bottom = screen.WindowBottom();
  state.cursorX = screen.WhereX();
  state.cursorY = screen.WhereY();
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      state.cells.push_back(screen.GetCell(column, row));
  return state;
}
