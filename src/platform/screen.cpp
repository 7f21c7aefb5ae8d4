#include "platform/screen.h"

#include <algorithm>

Screen::Screen(std::uint8_t startupAttribute)
    : attribute_(startupAttribute), startupAttribute_(startupAttribute) {
  cells_.fill(Cell{' ', startupAttribute});
}

void Screen::Touch() {
  if (beforeWrite) beforeWrite();
}

void Screen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;
  windowLeft_ = left;
  windowTop_ = top;
  windowRight_ = right;
  windowBottom_ = bottom;
  cursorX_ = 1;
  cursorY_ = 1;
}

void Screen::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > windowRight_ - windowLeft_ + 1 || y > windowBottom_ - windowTop_ + 1)
    return;
  cursorX_ = x;
  cursorY_ = y;
}

void Screen::ScrollUp() {
  for (int row = windowTop_; row < windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column)
      cells_[(row - 1) * kColumns + column - 1] = cells_[row * kColumns + column - 1];
  for (int column = windowLeft_; column <= windowRight_; ++column)
    cells_[(windowBottom_ - 1) * kColumns + column - 1] = Cell{' ', attribute_};
  ++version_;
}

void Screen::NewLine() {
  if (cursorY_ < windowBottom_ - windowTop_ + 1)
    ++cursorY_;
  else
    ScrollUp();
}

void Screen::WriteChar(std::uint8_t character) {
  Touch();
  switch (character) {
    case 7:
      return;
    case 8:
      if (cursorX_ > 1) --cursorX_;
      return;
    case 10:
      NewLine();
      return;
    case 13:
      cursorX_ = 1;
      return;
    default:
      break;
  }
  Cell& cell = cells_[(windowTop_ + cursorY_ - 2) * kColumns + windowLeft_ + cursorX_ - 2];
  cell = Cell{character, attribute_};
  ++version_;
  if (cursorX_ < windowRight_ - windowLeft_ + 1) {
    ++cursorX_;
  } else {
    cursorX_ = 1;
    NewLine();
  }
}

void Screen::Write(std::string_view bytes) {
  for (char byte : bytes) WriteChar(static_cast<std::uint8_t>(byte));
}

void Screen::ClearWindow() {
  Touch();
  for (int row = windowTop_; row <= windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column)
      cells_[(row - 1) * kColumns + column - 1] = Cell{' ', attribute_};
  cursorX_ = 1;
  cursorY_ = 1;
  ++version_;
}

Cell Screen::GetCell(int column, int row) const {
  column = std::clamp(column, 1, kColumns);
  row = std::clamp(row, 1, kRows);
  return cells_[(row - 1) * kColumns + column - 1];
}

void Screen::SetCell(int column, int row, Cell cell) {
  if (column < 1 || row < 1 || column > kColumns || row > kRows) return;
  Touch();
  cells_[(row - 1) * kColumns + column - 1] = cell;
  ++version_;
}
