#include "entry/banner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "entry/entry_test_support.h"

namespace {

// A key that is typed only once the clock has run for `arrivesAfterMs`.
class LateKeyPlatform : public ScriptedPlatform {
 public:
  explicit LateKeyPlatform(long arrivesAfterMs) : arrivesAfterMs_(arrivesAfterMs) {}
  bool KeyPressed() override {
    return ElapsedMilliseconds() >= arrivesAfterMs_ && ScriptedPlatform::KeyPressed();
  }
  std::uint8_t ReadKey() override {
    if (ElapsedMilliseconds() < arrivesAfterMs_) throw std::logic_error("key read before it came");
    return ScriptedPlatform::ReadKey();
  }

 private:
  long arrivesAfterMs_;
};

// Keeps the screen as it stands after each step whose pause brings the clock to `atMs`.
class SnapshotPlatform : public ScriptedPlatform {
 public:
  explicit SnapshotPlatform(std::vector<long> atMs) : atMs_(std::move(atMs)) {}
  void Delay(int milliseconds) override {
    ScriptedPlatform::Delay(milliseconds);
    for (long at : atMs_)
      if (ElapsedMilliseconds() == at) snapshots.push_back(ScreenLines());
  }
  std::vector<std::vector<std::string>> snapshots;

 private:
  std::vector<long> atMs_;
};

bool WholeScreenBlank(ScriptedPlatform& platform) {
  for (int row = 1; row <= 25; ++row)
    if (platform.ScreenLine(row) != std::string(80, ' ')) return false;
  return true;
}

void ExpectWholeScreenActive(ScriptedPlatform& platform) {
  Screen& screen = platform.screen();
  EXPECT_EQ(screen.WindowLeft(), 1);
  EXPECT_EQ(screen.WindowTop(), 1);
  EXPECT_EQ(screen.WindowRight(), 80);
  EXPECT_EQ(screen.WindowBottom(), 25);
}

TEST(Banner, AKeyDuringASlideEndsItWithinOneStepAndIsConsumed) {
  // 2 seconds in, the banner is in its fourth slide; F1 sends two codes.
  LateKeyPlatform platform(2000);
  platform.Keys({"F1"});
  Console console(platform);
  ShowBanner(console);
  EXPECT_EQ(platform.PendingCodes(), 0u);
  EXPECT_GE(platform.ElapsedMilliseconds(), 2000);
  EXPECT_LE(platform.ElapsedMilliseconds(), 2000 + 10);  // at most one more step
  EXPECT_TRUE(WholeScreenBlank(platform));
  ExpectWholeScreenActive(platform);
}

TEST(Banner, KeysTypedAfterTheOneThatEndsItAreLeftForTheForm) {
  // The user presses a key and types on at once; whatever the slide still writes, only the
  // first key belongs to the banner. Arrival times cover a slide's start and its steps.
  for (long arrivesAfterMs : {0L, 560L, 2000L, 2565L}) {
    LateKeyPlatform platform(arrivesAfterMs);
    platform.Keys({" ", "Ab", "F1"});
    Console console(platform);
    ShowBanner(console);
    EXPECT_EQ(platform.PendingCodes(), 4u) << "key arriving after " << arrivesAfterMs << " ms";
    EXPECT_EQ(platform.ReadKey(), 'A');
  }
}

TEST(Banner, EndsByItselfOnceTheClockIsMoreThanFiveMinutesPastTheStart) {
  ScriptedPlatform platform;
  platform.SetClock(9, 0);
  Console console(platform);
  ShowBanner(console);
  // The deadline is 9:05; only at 9:06 is the clock beyond it, checked after each slide.
  EXPECT_GE(platform.ElapsedMilliseconds(), 6 * 60000);
  EXPECT_LT(platform.ElapsedMilliseconds(), 6 * 60000 + 1000);
  EXPECT_TRUE(WholeScreenBlank(platform));
  ExpectWholeScreenActive(platform);
}

TEST(Banner, StartedAfterFiveToMidnightOnlyAKeyEndsIt) {
  LateKeyPlatform platform(8 * 60000);
  platform.SetClock(23, 56);
  platform.Keys({"a"});
  Console console(platform);
  ShowBanner(console);
  EXPECT_GE(platform.ElapsedMilliseconds(), 8 * 60000);
  EXPECT_EQ(platform.PendingCodes(), 0u);
}

TEST(Banner, SlidesBuildTheFourLinesInTheMiddleOfTheFrame) {
  // A step pauses 8 ms: slides 1 to 5 end after 5 x 70 steps, slide 6 after 6 x 70. The key
  // waits until both snapshots are taken.
  struct StopAfterSnapshots : SnapshotPlatform {
    using SnapshotPlatform::SnapshotPlatform;
    bool KeyPressed() override { return snapshots.size() == 2 && SnapshotPlatform::KeyPressed(); }
  };
  StopAfterSnapshots watched({5 * 70 * 8, 6 * 70 * 8});
  watched.Keys({"x"});
  Console console(watched);
  ShowBanner(console);
  ASSERT_EQ(watched.snapshots.size(), 2u);

  const std::string stars(35, '*');
  // Window (2,2)-(79,24) with a double frame: window column c, row r is screen c + 2, r + 2.
  const auto inWindow = [](const std::vector<std::string>& screen, int row) {
    return screen[static_cast<std::size_t>(row + 1)];
  };
  const std::vector<std::string>& afterFive = watched.snapshots[0];
  // Each line stands with its head on window column 70; two characters land on the head
  // cell, so the last one shows there.
  const std::string l2 = "********** REKENPROGRAMMA **********";
  const std::string l3 = "*** Borvanthelmiquastrodenfyrlux ***";
  const std::string l4 = "***** Versie 3.0  Januari 1998 *****";
  const auto shown = [](const std::string& line) { return line.substr(0, 34) + line.substr(35); };
  const auto cells = [&](const std::vector<std::string>& screen, int row) {
    const std::string line = inWindow(screen, row);
    // Frame characters are three bytes in UTF-8: the row starts with " ║".
    const std::size_t start = line.find("\u2551") + 3;  // window column 1
    return line.substr(start + 35, 35);                 // window columns 36 to 70
  };
  EXPECT_EQ(cells(afterFive, 15), stars);
  EXPECT_EQ(cells(afterFive, 16), shown(l2));
  EXPECT_EQ(cells(afterFive, 17), shown(l3));
  EXPECT_EQ(cells(afterFive, 18), shown(l4));
  EXPECT_EQ(cells(afterFive, 19), stars);
  EXPECT_NE(inWindow(afterFive, 21).find("<<Druk op een toets>>"), std::string::npos);
  // Nothing was left behind on the way down.
  for (int row = 1; row <= 14; ++row) EXPECT_EQ(cells(afterFive, row), std::string(35, ' ')) << row;
  // Slide 6 has taken line 2 out to the left.
  EXPECT_EQ(cells(watched.snapshots[1], 16), std::string(35, ' '));
  EXPECT_EQ(cells(watched.snapshots[1], 17), shown(l3));
}

}  // namespace
