#include "entry/number_entry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen_operations.h"
#include "entry/entry_test_support.h"

namespace {

struct EntryCase {
  const char* what;
  std::string kind;
  int width;
  double minimum, maximum, value;
  std::vector<int> codes;  // raw codes; 0 then a scan code for an extended key
  double expected;
  int expectedKeyCode;
  bool expectedLeave;
  int warningBeeps;  // 1000 Hz
  int messages;      // range messages
};

class NumberEntryTest : public ::testing::Test {
 protected:
  MessagePlatform platform;
  Console console{platform};
  NumberEntryKeys keys;

  void SetUp() override { SetYellowOnGrey(console); }
  void Script(const std::vector<int>& codes) {
    for (int code : codes) platform.Codes({code});
  }
};

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

TEST_F(NumberEntryTest, KeysAndResults) {
  // clang-format off
  const std::vector<EntryCase> cases = {
      {"Enter keeps an in-range value", "I", 8, 0, 9999999, 1234, {kEnter}, 1234, 13, false, 0, 0},
      {"digits replace the value", "I", 8, 0, 9999999, 77, {'1', '2', '3', kEnter}, 123, 13,
       false, 0, 0},
      {"Backspace before the first digit does nothing", "I", 5, 0, 8760, 7,
       {kBackspace, '5', kEnter}, 5, 13, false, 0, 0},
      {"Backspace erases the last digit", "I", 5, 0, 8760, 7, {'1', '2', kBackspace, '3', kEnter},
       13, 13, false, 0, 0},
      {"four digits of 8760 are confirmed", "I", 5, 0, 8760, 0, {'8', '7', '6', '0', kEnter},
       8760, 13, false, 0, 0},
      {"a full cell refuses Enter until a digit is erased", "I", 5, 0, 8760, 0,
       {'8', '7', '6', '0', '1', kEnter, kEnter, kBackspace, kEnter}, 8760, 13, false, 2, 0},
      {"a full cell refuses both codes of an extended key", "I", 2, 0, 99, 0,
       {'1', '2', 0, 72, kBackspace, kEnter}, 1, 13, false, 2, 0},
      {"a comma in a whole number beeps", "I", 8, 0, 9999999, 0, {'1', ',', '2', kEnter}, 12, 13,
       false, 1, 0},
      {"a comma in an R cell is a decimal point", "R", 7, 0, 100, 0, {'1', ',', '5', kEnter}, 1.5,
       13, false, 0, 0},
      {"a lone comma reads as 0", "R", 7, 0, 100, 5, {',', kEnter}, 0, 13, false, 0, 0},
      {"a letter beeps", "I", 8, 0, 9999999, 3, {'a', kEnter}, 3, 13, false, 1, 0},
      {"F1 and cursor left are ignored silently", "I", 8, 0, 9999999, 3, {0, 59, 0, 75, kEnter},
       3, 13, false, 0, 0},
      {"Page Up leaves", "I", 8, 0, 9999999, 3, {0, 73}, 3, 73, true, 0, 0},
      {"cursor up leaves", "I", 8, 0, 9999999, 3, {'4', 0, 72}, 4, 72, true, 0, 0},
      {"F2 leaves", "I", 8, 0, 9999999, 3, {0, 60}, 3, 60, true, 0, 0},
      {"End leaves", "I", 8, 0, 9999999, 3, {0, 79}, 3, 79, true, 0, 0},
      {"cursor down leaves", "I", 8, 0, 9999999, 3, {0, 80}, 3, 80, true, 0, 0},
      {"Page Down leaves", "I", 8, 0, 9999999, 3, {0, 81}, 3, 81, true, 0, 0},
      {"Enter below the minimum keeps the user in the cell", "I", 8, 0, 9999999, -1,
       {kEnter, kEnter, '5', kEnter}, 5, 13, false, 1, 1},
      {"a value above the maximum is refused", "I", 5, 0, 8760, 0,
       {'9', '0', '0', '0', kEnter, kEnter, kBackspace, kBackspace, kBackspace, kEnter}, 9, 13,
       false, 1, 1},
      {"a leaving key is not honoured out of range, nor remembered", "I", 5, 0, 8760, 9000,
       {0, 73, kEnter, '1', kEnter}, 1, 13, false, 1, 1},
  };
  // clang-format on
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    MessagePlatform casePlatform;
    Console caseConsole{casePlatform};
    SetYellowOnGrey(caseConsole);
    for (int code : c.codes) casePlatform.Codes({code});
    NumberEntryKeys caseKeys;
    const double result =
        NumberEntry(caseConsole, caseKeys, c.kind, 22, 3, c.width, c.minimum, c.maximum, c.value);
    EXPECT_DOUBLE_EQ(result, c.expected);
    EXPECT_EQ(caseKeys.entryKeyCode, c.expectedKeyCode);
    EXPECT_EQ(caseKeys.entryLeave, c.expectedLeave);
    EXPECT_EQ(casePlatform.TonesOf(1000), c.warningBeeps);
    EXPECT_EQ(static_cast<int>(casePlatform.messageRows.size()), c.messages);
    EXPECT_EQ(casePlatform.PendingCodes(), 0u);
  }
}

TEST_F(NumberEntryTest, WarningBeepIsOneThousandHertzForTwoHundredMilliseconds) {
  WarningBeep(console);
  ASSERT_EQ(platform.Tones().size(), 1u);
  EXPECT_EQ(platform.Tones()[0], (Tone{1000, 200}));
  platform.Delay(50);  // silence afterwards: no further tone is recorded
  EXPECT_EQ(platform.Tones().size(), 1u);
}

TEST_F(NumberEntryTest, CellIsRedWhileEditingAndYellowOnGreyAfterwards) {
  Script({'4'});
  EXPECT_THROW(NumberEntry(console, keys, "I", 10, 4, 5, 0, 8760, 123), ScriptExhausted);
  // The first digit wiped the shown "  123"; the foreground stays yellow.
  EXPECT_EQ(ScreenSlice(platform, 4, 10, 5), "4    ");
  for (int column = 10; column < 15; ++column) EXPECT_EQ(platform.AttributeAt(column, 4), 0x4E);

  MessagePlatform second;
  Console secondConsole{second};
  SetYellowOnGrey(secondConsole);
  second.Codes({'4', '2', kEnter});
  NumberEntry(secondConsole, keys, "I", 10, 4, 5, 0, 8760, 123);
  EXPECT_EQ(ScreenSlice(second, 4, 10, 5), "   42");
  for (int column = 10; column < 15; ++column) EXPECT_EQ(second.AttributeAt(column, 4), 0x7E);
}

TEST_F(NumberEntryTest, ShowsTheValueRoundedBeforeTyping) {
  EXPECT_THROW(NumberEntry(console, keys, "R", 10, 4, 7, 0, 100, 2.345678), ScriptExhausted);
  EXPECT_EQ(ScreenSlice(platform, 4, 10, 7), "   2.35");
  EXPECT_EQ(platform.screen().WhereX(), 10);
}

TEST_F(NumberEntryTest, RangeMessageRunsTheMaximumIntoLiggen) {
  Script({'9', '9', '9', '9', kEnter});
  EXPECT_THROW(NumberEntry(console, keys, "I", 42, 3, 5, 0, 8760, 0), ScriptExhausted);
  ASSERT_EQ(platform.messageRows.size(), 1u);
  EXPECT_NE(platform.messageRows[0].find("Waarde moet tussen 0 en 8760liggen!"), std::string::npos)
      << platform.messageRows[0];

  MessagePlatform decimals;
  Console decimalConsole{decimals};
  decimals.Codes({kEnter});
  EXPECT_THROW(NumberEntry(decimalConsole, keys, "R", 10, 3, 7, 0.5, 100, 0), ScriptExhausted);
  ASSERT_EQ(decimals.messageRows.size(), 1u);
  EXPECT_NE(decimals.messageRows[0].find("Waarde moet tussen 0.50 en 100.00liggen!"),
            std::string::npos)
      << decimals.messageRows[0];
}

TEST_F(NumberEntryTest, CommaFirstInAnRCellWipesTheShownValue) {
  // The screen must show what the buffer holds: ",5" and not a stray comma over the old value.
  Script({',', '5'});
  EXPECT_THROW(NumberEntry(console, keys, "R", 10, 4, 7, 0, 100, 12.5), ScriptExhausted);
  EXPECT_EQ(ScreenSlice(platform, 4, 10, 7), ",5     ");
}

TEST(FixedPointText, RoundsAndRightAligns) {
  struct Case {
    double value;
    int width, decimals;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {2.5, 5, 0, "    3"},    {-2.5, 5, 0, "   -3"},       {1234567, 5, 0, "1234567"},
      {0.004, 5, 2, " 0.00"},  {-0.001, 5, 2, " 0.00"},     {8760, 5, 0, " 8760"},
      {12.5, 7, 2, "  12.50"}, {9999999, 8, 0, " 9999999"}, {0, 1, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " width " + std::to_string(c.width));
    EXPECT_EQ(FixedPointText(c.value, c.width, c.decimals), c.expected);
  }
}

}  // namespace
