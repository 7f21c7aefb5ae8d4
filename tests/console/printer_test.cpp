#include "console/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/screen_operations.h"
#include "console/text_windows.h"
#include "console_test_support.h"

namespace {

struct PrinterCase {
  const char* what;
  std::function<void(Console&)> print;
  std::string output;
};

const std::vector<PrinterCase> kPrinterCases = {
    {"PrintLine", [](Console& c) { PrintLine(c, "Geurnorm rapport"); }, "Geurnorm rapport\r\n"},
    {"PrintLine empty", [](Console& c) { PrintLine(c, ""); }, "\r\n"},
    {"PrintLine of 300", [](Console& c) { PrintLine(c, std::string(300, 'r')); },
     std::string(255, 'r') + "\r\n"},
    {"PrintLine cp437", [](Console& c) { PrintLine(c, "\xC4\xC4 m\xFD"); }, "\xC4\xC4 m\xFD\r\n"},
    {"PrinterBlankLine", [](Console& c) { PrinterBlankLine(c); }, " \r\n"},
    {"PrinterFormFeed", [](Console& c) { PrinterFormFeed(c); }, "\x0C"},
};

TEST(Printer, SendsEachOutputInOneWrite) {
  for (const PrinterCase& c : kPrinterCases) {
    WatchedPlatform platform;
    Console console(platform);
    InitWindows(console);
    c.print(console);
    EXPECT_EQ(platform.PrinterOutput(), c.output) << c.what;
    EXPECT_TRUE(platform.seen.empty()) << c.what;  // no message, no key
  }
}

TEST(Printer, RefusedOutputIsOfferedAgainAfterTheMessageUntilAccepted) {
  for (const PrinterCase& c : kPrinterCases) {
    WatchedPlatform platform;
    Console console(platform);
    InitWindows(console);
    FillWithPattern(platform.screen());
    const ScreenState before = StateOf(platform.screen());
    PrintLine(console, "eerste regel");
    platform.FailNextPrinterWrites(2);
    platform.Keys({"ENTER", "F1", "z"});
    c.print(console);
    PrintLine(console, "laatste regel");

    EXPECT_EQ(platform.PrinterOutput(), "eerste regel\r\n" + c.output + "laatste regel\r\n")
        << c.what;
    EXPECT_EQ(platform.FailedPrinterWrites(), 2) << c.what;
    // The message was shown at each refusal, and each took one key press.
    ASSERT_EQ(platform.seen.size(), 2u) << c.what;
    for (const auto& seen : platform.seen)
      EXPECT_EQ(RowBytes(seen.screen, 10, 31, 49), "Printer niet aktief") << c.what;
    EXPECT_EQ(platform.Tones().size(), 2u) << c.what;
    EXPECT_EQ(platform.PendingCodes(), 1u) << c.what;
    EXPECT_EQ(StateOf(platform.screen()), before) << c.what;
  }
}

TEST(Printer, PromptAsksToSwitchThePrinterOnThenShowsPrinting) {
  WatchedPlatform platform;
  Console console(platform);
  InitWindows(console);
  SetBlackOnGrey(console);
  FillWithPattern(platform.screen());
  platform.Keys({"PGDN", "z"});
  PrinterPrompt(console);

  ASSERT_EQ(platform.seen.size(), 1u);
  const Screen& asking = platform.seen[0].screen;
  std::vector<std::string> expected(25, std::string(80, ' '));
  expected[9].replace(19, 26, "*** Zet de printer aan ***");
  expected[11].replace(19, 18, "         <<Enter>>");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowBytes(asking, row), expected[row - 1]) << row;
  EXPECT_EQ(asking.WhereX(), 40);
  EXPECT_EQ(asking.WhereY(), 12);
  EXPECT_EQ(asking.GetCell(1, 1).attribute, 0x70);

  expected.assign(25, std::string(80, ' '));
  expected[9].replace(31, 16, "*** Printing ***");
  EXPECT_EQ(platform.ScreenLines(), expected);
  // The extended key was read whole, and the printer was not touched.
  EXPECT_EQ(platform.PendingCodes(), 1u);
  EXPECT_EQ(platform.PrinterOutput(), "");
}

TEST(Printer, FirstLineAfterThePromptMayFindThePrinterStillOff) {
  WatchedPlatform platform;
  Console console(platform);
  InitWindows(console);
  platform.Keys({"ENTER", "ENTER"});
  PrinterPrompt(console);
  platform.FailNextPrinterWrites(1);
  PrintLine(console, "Rapport 1");
  EXPECT_EQ(platform.PrinterLines(), (std::vector<std::string>{"Rapport 1"}));
  ASSERT_EQ(platform.seen.size(), 2u);
  EXPECT_EQ(RowBytes(platform.seen[1].screen, 10, 31, 49), "Printer niet aktief");
  // The printing notice is there again once the box is gone.
  EXPECT_EQ(RowBytes(platform.screen(), 10, 32, 47), "*** Printing ***");
}

}  // namespace
