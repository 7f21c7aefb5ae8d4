#include "driver/results_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_platform.h"

namespace {

std::string Describe(const std::vector<int>& codes) {
  std::string text;
  for (int c : codes) text += std::to_string(c) + " ";
  return text;
}

TEST(ResultsKeys, OnlyPEscapeAndEndEndTheLoop) {
  struct Case {
    std::vector<int> codes;
    ResultsChoice choice;
    std::size_t left;  // codes still waiting afterwards
  };
  const Case cases[] = {
      {{'p'}, ResultsChoice::Print, 0},
      {{'P', 'x'}, ResultsChoice::Print, 1},
      {{27}, ResultsChoice::Stop, 0},
      {{0, 79}, ResultsChoice::NextRun, 0},
      // Enter, Space, letters and the cursor keys are ignored.
      {{13, ' ', 'q', 0, 72, 0, 80, 0, 75, 0, 77, 'P'}, ResultsChoice::Print, 0},
      // An extended key is dropped whole: its scan code is never taken for a key of its own.
      {{0, 27, 0, 'p', 0, 79}, ResultsChoice::NextRun, 0},
      {{0, 71, 27}, ResultsChoice::Stop, 0},
      // "O" typed as a character (79 without the 0 in front) is not End.
      {{79, 'o', 27}, ResultsChoice::Stop, 0},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform;
    Console console(platform);
    for (int code : c.codes) platform.Codes({code});
    EXPECT_EQ(ReadResultsChoice(console), c.choice) << Describe(c.codes);
    EXPECT_EQ(platform.PendingCodes(), c.left) << Describe(c.codes);
  }
}

TEST(ResultsKeys, KeepsWaitingWhileNoKeyCounts) {
  ScriptedPlatform platform;
  Console console(platform);
  platform.Keys({"ENTER", "F1", "OMHOOG", " "});
  EXPECT_THROW(ReadResultsChoice(console), ScriptExhausted);
}

}  // namespace
