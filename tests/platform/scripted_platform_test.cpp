#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

TEST(ScriptedPlatform, NamedKeysAndTextBecomePcCodes) {
  ScriptedPlatform p;
  p.Keys({"ab", "ENTER", "F1", "SHIFTF10", "OMHOOG", "END"});
  std::vector<int> codes;
  while (p.KeyPressed()) codes.push_back(p.ReadKey());
  EXPECT_EQ(codes, (std::vector<int>{'a', 'b', 13, 0, 59, 0, 93, 0, 72, 0, 79}));
  EXPECT_THROW(p.ReadKey(), ScriptExhausted);
}

TEST(ScriptedPlatform, ClockMovesWithDelaysAndTonesAreRecorded) {
  ScriptedPlatform p;
  p.SetClock(23, 59);
  p.Sound(500);
  p.Delay(300);
  p.NoSound();
  p.Delay(60000);
  EXPECT_EQ(p.Tones(), (std::vector<Tone>{{500, 300}}));
  EXPECT_EQ(p.Now().hour, 0);
  EXPECT_EQ(p.Now().minute, 0);
}

TEST(ScriptedPlatform, PrinterFailsOnDemandAndKeepsOnlyAcceptedOutput) {
  ScriptedPlatform p;
  p.FailNextPrinterWrites(1);
  EXPECT_FALSE(p.PrinterWrite("a\r\n"));
  EXPECT_TRUE(p.PrinterWrite("a\r\n"));
  EXPECT_TRUE(p.PrinterWrite("\r\n"));
  EXPECT_EQ(p.PrinterLines(), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(p.FailedPrinterWrites(), 1);
}

TEST(ScriptedPlatform, ScreenReadsBackAsUnicodeText) {
  ScriptedPlatform p;
  p.screen().Write(std::string{'\xC9', '\xCD', '\xBB', ' ', '\x10', '\x11'});
  EXPECT_EQ(p.ScreenLine(1).substr(0, std::string("╔═╗ ►◄").size()), "╔═╗ ►◄");
  EXPECT_EQ(p.ScreenLines().size(), 25u);
  EXPECT_EQ(UnicodeToCp437(U'╬'), 206);
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(ScriptedPlatform, ExitThrowsTheCodeAndReport) {
  ScriptedPlatform p;
  try {
    p.Exit(100, "Fout 100");
    FAIL() << "Exit returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 100);
    EXPECT_EQ(exit.report, "Fout 100");
  }
}

}  // namespace
