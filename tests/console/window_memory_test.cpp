// The memory check of OpenWindow. The test binary's operator new can be told to refuse
// large blocks, standing in for a machine whose memory has run out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "console/text_windows.h"
#include "console_test_support.h"

namespace {

// Blocks of this size or more are refused while refusing is on; the saved cells of any
// window above 500 cells are such a block, the texts of the error path are not.
constexpr std::size_t kLargeBlock = 1000;
bool refuseLargeBlocks = false;

struct RefuseLargeBlocks {
  RefuseLargeBlocks() { refuseLargeBlocks = true; }
  ~RefuseLargeBlocks() { refuseLargeBlocks = false; }
};

}  // namespace

void* operator new(std::size_t size) {
  if (refuseLargeBlocks && size >= kLargeBlock) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (refuseLargeBlocks && size >= kLargeBlock) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

// Every form of delete matches the replaced news above, so no block is freed by another
// allocator than the one that gave it.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

TEST(TextWindowsMemory, NoBlockForTheSavedCellsStopsTheProgramBeforeAnythingChanges) {
  WatchedPlatform platform;
  Console console(platform);
  InitWindows(console);
  OpenWindow(console, 5, 5, 20, 10, kSingleLine);  // small: still possible
  FillWithPattern(platform.screen());
  platform.screen().SetAttribute(0x74);
  ScreenState expected = StateOf(platform.screen());
  try {
    RefuseLargeBlocks refusing;
    OpenWindow(console, 1, 1, 80, 25, kDoubleLine);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 0);
    EXPECT_EQ(exit.report, "Memory overflow. Program aborted.");
  }
  EXPECT_EQ(console.windows.count, 1);
  // The message at the cursor of the open window (inside 6..19, 6..9), wrapped at its edge.
  EXPECT_EQ(RowBytes(platform.screen(), 6, 6, 19), "Memory overflo");
  EXPECT_EQ(RowBytes(platform.screen(), 7, 6, 19), "w. Program abo");
  EXPECT_EQ(RowBytes(platform.screen(), 8, 6, 10), "rted.");
  EXPECT_EQ(platform.AttributeAt(6, 6), 0x74);
  for (int row = 6; row <= 8; ++row)
    for (int column = 6; column <= 19; ++column)
      expected.cells[(row - 1) * 80 + column - 1] = platform.screen().GetCell(column, row);
  expected.cursorX = 1;
  expected.cursorY = 4;
  EXPECT_EQ(StateOf(platform.screen()), expected);
}

TEST(TextWindowsMemory, TooManyWindowsIsCheckedBeforeMemory) {
  WatchedPlatform platform;
  Console console(platform);
  InitWindows(console);
  for (int i = 0; i < 10; ++i) OpenWindow(console, 2, 2, 5, 5, kNoFrame);
  try {
    RefuseLargeBlocks refusing;
    OpenWindow(console, 1, 1, 80, 25, kDoubleLine);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.report, "Te veel Vensters");
  }
}

}  // namespace
