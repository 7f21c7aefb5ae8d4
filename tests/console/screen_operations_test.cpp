#include "console/screen_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_windows.h"
#include "console_test_support.h"

namespace {

class ScreenOperationsTest : public ::testing::Test {
 protected:
  ScreenOperationsTest() { InitWindows(console); }
  Screen& screen() { return platform.screen(); }

  WatchedPlatform platform;
  Console console{platform};
};

// --- writing and the cursor ---

TEST_F(ScreenOperationsTest, WriteAtPlacesTextInTheActiveWindowAndCutsItAt120) {
  screen().SetWindow(11, 6, 60, 20);
  SetGreenOnBlue(console);
  WriteAt(console, "Bedrijf:", 3, 2);
  EXPECT_EQ(RowBytes(screen(), 7, 13, 20), "Bedrijf:");
  EXPECT_EQ(platform.AttributeAt(13, 7), 0x12);
  EXPECT_EQ(screen().WhereX(), 11);
  EXPECT_EQ(screen().WhereY(), 2);

  // An empty text only moves the cursor.
  const ScreenState before = StateOf(screen());
  WriteAt(console, "", 7, 9);
  ScreenState moved = before;
  moved.cursorX = 7;
  moved.cursorY = 9;
  EXPECT_EQ(StateOf(screen()), moved);

  // At most the first 120 characters: 50 on row 11, 50 on row 12, 20 on row 13.
  screen().SetWindow(1, 1, 80, 25);
  screen().SetWindow(11, 6, 60, 20);
  WriteAt(console, std::string(120, 'x') + "yyyy", 1, 6);
  EXPECT_EQ(RowBytes(screen(), 11, 11, 60), std::string(50, 'x'));
  EXPECT_EQ(RowBytes(screen(), 12, 11, 60), std::string(50, 'x'));
  EXPECT_EQ(RowBytes(screen(), 13, 11, 32), std::string(20, 'x') + "  ");
  EXPECT_EQ(screen().WhereX(), 21);
  EXPECT_EQ(screen().WhereY(), 8);
}

TEST_F(ScreenOperationsTest, MoveToOutsideTheWindowKeepsTheCursor) {
  screen().SetWindow(11, 6, 60, 20);
  MoveTo(console, 5, 5);
  MoveTo(console, 51, 3);
  EXPECT_EQ(screen().WhereX(), 5);
  MoveTo(console, 3, 16);
  MoveTo(console, 0, 1);
  EXPECT_EQ(screen().WhereX(), 5);
  EXPECT_EQ(screen().WhereY(), 5);
  MoveTo(console, 50, 15);
  EXPECT_EQ(screen().WhereX(), 50);
  EXPECT_EQ(screen().WhereY(), 15);
}

TEST_F(ScreenOperationsTest, WriteBlanksWritesCountBlanksAndNothingForZeroOrLess) {
  WriteAt(console, "abcdefgh", 1, 1);
  MoveTo(console, 2, 1);
  WriteBlanks(console, 0);
  WriteBlanks(console, -3);
  EXPECT_EQ(RowBytes(screen(), 1, 1, 8), "abcdefgh");
  EXPECT_EQ(screen().WhereX(), 2);
  WriteBlanks(console, 3);
  EXPECT_EQ(RowBytes(screen(), 1, 1, 8), "a   efgh");
  EXPECT_EQ(screen().WhereX(), 5);
}

TEST_F(ScreenOperationsTest, ClearScreenClearsTheActiveWindowInTheCurrentColours) {
  FillWithPattern(screen());
  const Cell outside = screen().GetCell(10, 5);
  screen().SetWindow(11, 6, 20, 8);
  MoveTo(console, 4, 3);
  SetRedOnGrey(console);
  ClearScreen(console);
  for (int row = 6; row <= 8; ++row)
    for (int column = 11; column <= 20; ++column)
      EXPECT_EQ(screen().GetCell(column, row), (Cell{' ', 0x74})) << column << "," << row;
  EXPECT_EQ(screen().GetCell(10, 5), outside);
  EXPECT_EQ(screen().WhereX(), 1);
  EXPECT_EQ(screen().WhereY(), 1);
}

// --- colours ---

TEST_F(ScreenOperationsTest, PresetsSetBothColoursWhateverWasBefore) {
  struct Preset {
    void (*set)(Console&);
    const char* name;
    std::uint8_t attribute;
  };
  const std::vector<Preset> presets = {
      {SetYellowOnBlue, "SetYellowOnBlue", 0x1E}, {SetGreenOnBlue, "SetGreenOnBlue", 0x12},
      {SetRedOnGrey, "SetRedOnGrey", 0x74},       {SetYellowOnGrey, "SetYellowOnGrey", 0x7E},
      {SetBlackOnGrey, "SetBlackOnGrey", 0x70},   {SetYellowOnBlack, "SetYellowOnBlack", 0x0E},
  };
  for (const Preset& preset : presets) {
    for (std::uint8_t before : {0x00, 0x07, 0x4F, 0x7F}) {
      screen().SetAttribute(before);
      preset.set(console);
      EXPECT_EQ(screen().Attribute(), preset.attribute) << preset.name << " after " << int(before);
    }
  }
}

TEST_F(ScreenOperationsTest, TextAndBackgroundColourEachKeepTheOther) {
  SetYellowOnGrey(console);
  SetTextColour(console, 0);
  EXPECT_EQ(screen().Attribute(), 0x70);
  SetTextColour(console, 15);
  EXPECT_EQ(screen().Attribute(), 0x7F);
  SetBackgroundColour(console, 4);
  EXPECT_EQ(screen().Attribute(), 0x4F);
  SetBackgroundColour(console, 0);
  EXPECT_EQ(screen().Attribute(), 0x0F);
}

TEST_F(ScreenOperationsTest, BeepSoundsTheToneForItsTimeThenSilence) {
  Beep(console, 800, 50);
  platform.Delay(1000);  // silent: no tone recorded
  EXPECT_EQ(platform.Tones(), (std::vector<Tone>{{800, 50}}));
}

// --- WaitKey ---

TEST_F(ScreenOperationsTest, WaitKeyUpperCasesAndReadsExtendedKeysWhole) {
  const std::vector<std::pair<std::vector<int>, int>> cases = {
      {{'a'}, 'A'}, {{'z'}, 'Z'}, {{'A'}, 'A'}, {{'p'}, 'P'}, {{'1'}, '1'},
      {{13}, 13},   {{27}, 27},   {{'{'}, '{'}, {{'`'}, '`'}, {{130}, 130},
      {{0, 72}, 0}, {{0, 59}, 0}, {{0, 30}, 0},
  };
  for (const auto& [codes, expected] : cases) {
    WatchedPlatform p;
    Console c(p);
    for (int code : codes) p.Codes({code});
    p.Codes({'q'});
    EXPECT_EQ(WaitKey(c), expected) << "first code " << codes[0];
    EXPECT_EQ(p.ReadKey(), 'q') << "first code " << codes[0];
  }
}

// --- MessageBox ---

TEST_F(ScreenOperationsTest, MessageBoxOfNineteenCharacters) {
  FillWithPattern(screen());
  SetYellowOnBlack(console);
  MoveTo(console, 5, 20);
  const ScreenState before = StateOf(screen());
  platform.Keys({"ENTER"});
  MessageBox(console, "Printer niet aktief");

  ASSERT_EQ(platform.seen.size(), 1u);
  const Screen& shown = platform.seen[0].screen;
  // The box: columns 28 to 53, rows 8 to 13, double line, red on light grey.
  EXPECT_EQ(RowBytes(shown, 8, 28, 53), "\xC9" + std::string(24, '\xCD') + "\xBB");
  EXPECT_EQ(RowBytes(shown, 13, 28, 53), "\xC8" + std::string(24, '\xCD') + "\xBC");
  for (int row = 9; row <= 12; ++row) {
    EXPECT_EQ(shown.GetCell(28, row).character, 186) << row;
    EXPECT_EQ(shown.GetCell(53, row).character, 186) << row;
  }
  EXPECT_EQ(RowBytes(shown, 9, 29, 52), std::string(24, ' '));
  EXPECT_EQ(RowBytes(shown, 10, 29, 52), "  Printer niet aktief   ");
  EXPECT_EQ(RowBytes(shown, 11, 29, 52), std::string(24, ' '));
  EXPECT_EQ(RowBytes(shown, 12, 29, 52), "  <<Return>>            ");
  EXPECT_EQ(shown.GetCell(28, 8).attribute, 0x74);
  EXPECT_EQ(shown.GetCell(31, 10).attribute, 0x74);
  EXPECT_EQ(shown.GetCell(52, 12).attribute, 0x74);
  for (int column = 31; column <= 40; ++column)
    EXPECT_EQ(shown.GetCell(column, 12).attribute, 0x70) << column;  // black on light grey
  // Around the box nothing changed.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (row >= 8 && row <= 13 && column >= 28 && column <= 53) continue;
      ASSERT_EQ(shown.GetCell(column, row), before.cells[(row - 1) * 80 + column - 1])
          << column << "," << row;
    }
  // The tone sounded before the wait.
  EXPECT_EQ(platform.seen[0].tones, 1u);
  platform.Delay(1000);
  EXPECT_EQ(platform.Tones(), (std::vector<Tone>{{500, 300}}));

  // Afterwards: the screen, the active window and the cursor as before, yellow on blue.
  EXPECT_EQ(StateOf(screen()), before);
  EXPECT_EQ(screen().Attribute(), 0x1E);
  EXPECT_EQ(console.windows.count, 0);
}

TEST_F(ScreenOperationsTest, MessageBoxOfSeventyThreeCharactersSpansTheScreen) {
  const std::string message(73, 'M');
  platform.Keys({"x"});
  MessageBox(console, message);
  ASSERT_EQ(platform.seen.size(), 1u);
  const Screen& shown = platform.seen[0].screen;
  EXPECT_EQ(RowBytes(shown, 8), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(RowBytes(shown, 13), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(RowBytes(shown, 10), "\xBA  " + message + "   \xBA");
  EXPECT_EQ(RowBytes(shown, 12, 1, 14), "\xBA  <<Return>> ");
  EXPECT_EQ(RowBytes(shown, 7), std::string(80, ' '));
  EXPECT_EQ(RowBytes(shown, 14), std::string(80, ' '));
  EXPECT_EQ(StateOf(screen()), StateOf(WatchedPlatform().screen()));
}

TEST_F(ScreenOperationsTest, MessageBoxDismissedByAnExtendedKeyLeavesNothingBehind) {
  for (const char* key : {"OMHOOG", "F1", "END", "ALTF10"}) {
    WatchedPlatform p;
    Console c(p);
    InitWindows(c);
    p.Keys({key, "z"});
    MessageBox(c, "Invoer is niet correct!");
    EXPECT_EQ(p.PendingCodes(), 1u) << key;
    EXPECT_EQ(p.ReadKey(), 'z') << key;
  }
}

TEST_F(ScreenOperationsTest, MessageBoxInsideAWindowComesBackToThatWindow) {
  SetYellowOnGrey(console);
  OpenWindow(console, 10, 5, 70, 20, kDoubleLine);
  WriteAt(console, "cooler table", 2, 2);
  MoveTo(console, 30, 11);
  const ScreenState before = StateOf(screen());
  platform.Keys({"ESC"});
  MessageBox(console, "Waarde moet tussen 0 en 8760liggen!");
  EXPECT_EQ(StateOf(screen()), before);
  EXPECT_EQ(console.windows.count, 1);
  EXPECT_EQ(screen().Attribute(), 0x1E);
}

TEST_F(ScreenOperationsTest, MessageBoxTooWideForTheScreenStopsTheProgram) {
  platform.Keys({"ENTER"});
  try {
    MessageBox(console, std::string(74, 'W'));
    ADD_FAILURE() << "no stop";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 0);
    EXPECT_EQ(exit.report, "Foute Vensterdimensies !");
  }
}

}  // namespace
