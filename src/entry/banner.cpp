#include "entry/banner.h"

#include <algorithm>
#include <cstdlib>

#include "console/console.h"
#include "console/screen_operations.h"
#include "console/text_windows.h"

namespace {

const std::string kStars = "************************************";
const std::string kProgramLine = "********** REKENPROGRAMMA **********";
const std::string kNameLine = "*** Borvanthelmiquastrodenfyrlux ***";
const std::string kVersionLine = "***** Versie 3.0  Januari 1998 *****";

// The pause after each step of a slide: a slide of 70 steps takes about half a second, and
// the terminal shows the screen while the program waits.
constexpr int kStepPauseMs = 8;

constexpr int kBannerMinutes = 5;

int Sign(int n) { return (n > 0) - (n < 0); }

// One step of (column, row) towards (targetColumn, targetRow), each coordinate by itself.
void StepTowards(int& column, int& row, int targetColumn, int targetRow) {
  column += Sign(targetColumn - column);
  row += Sign(targetRow - row);
}

double MinuteOfDay(Console& console) {
  const ClockTime now = console.platform.Now();
  return now.hour * 60 + now.minute;
}

struct Slide {
  void (*colours)(Console&);
  const std::string& text;
  int headColumn, headRow, tailColumn, tailRow, destColumn, destRow;
};

}  // namespace

void PlotBannerChar(Console& console, BannerState& state, int column, int row, char character) {
  if (column > 0 && column < 77 && row > 0 && row < 25)
    WriteAt(console, std::string(1, character), column, row);
  // Only the first key belongs to the banner: once it has stopped, the slide's last writes
  // leave whatever the user types on for the company form.
  if (!state.bannerStop && console.platform.KeyPressed()) {
    state.bannerStop = true;
    if (console.platform.ReadKey() == 0) console.platform.ReadKey();
  }
}

void SlideText(Console& console, BannerState& state, const std::string& text, int headColumn,
               int headRow, int tailColumn, int tailRow, int destColumn, int destRow) {
  int column = tailColumn;
  int row = tailRow;
  for (char character : text) {
    PlotBannerChar(console, state, column, row, character);
    StepTowards(column, row, headColumn, headRow);
  }
  PlotBannerChar(console, state, tailColumn, tailRow, ' ');

  const int steps = std::max(std::abs(headColumn - destColumn), std::abs(headRow - destRow));
  for (int step = 1; step <= steps && !state.bannerStop; ++step) {
    const int dx = Sign(destColumn - headColumn);
    const int dy = Sign(destRow - headRow);
    column = tailColumn;
    row = tailRow;
    for (std::size_t j = 0; j < text.size() && !state.bannerStop; ++j) {
      // Moving diagonally, the old cell is not covered by the next character.
      if (dx != 0 && dy != 0) PlotBannerChar(console, state, column, row, ' ');
      PlotBannerChar(console, state, column + dx, row + dy, text[j]);
      StepTowards(column, row, headColumn, headRow);
    }
    if (dx > 0) PlotBannerChar(console, state, tailColumn, tailRow, ' ');
    if (dx < 0) PlotBannerChar(console, state, headColumn, headRow, ' ');
    headColumn += dx;
    headRow += dy;
    tailColumn += dx;
    tailRow += dy;
    if (!state.bannerStop) console.platform.Delay(kStepPauseMs);
  }

  if (MinuteOfDay(console) > state.bannerDeadline) state.bannerStop = true;
}

void ShowBanner(Console& console) {
  SetYellowOnBlue(console);
  ClearScreen(console);
  DrawWindow(console, 2, 2, 79, 24, kDoubleLine);

  BannerState state;
  state.bannerDeadline = MinuteOfDay(console) + kBannerMinutes;

  const Slide slides[] = {
      {SetYellowOnBlue, kStars, 0, 0, -34, 0, 70, 15},
      {SetYellowOnBlue, kProgramLine, 0, 0, -34, 0, 70, 16},
      {SetYellowOnBlue, kNameLine, 0, 0, -34, 0, 70, 17},
      {SetGreenOnBlue, kVersionLine, 0, 0, -34, 0, 70, 18},
      {SetYellowOnBlue, kStars, 0, 0, -34, 0, 70, 19},
      {SetYellowOnBlue, kProgramLine, 70, 16, 35, 16, 0, 16},
      {SetYellowOnBlue, kNameLine, 70, 17, 35, 17, 0, 17},
      {SetGreenOnBlue, kVersionLine, 70, 18, 35, 18, 0, 18},
      {SetYellowOnBlue, kStars, 70, 19, 35, 19, 0, 19},
      {SetYellowOnBlue, kStars, 70, 15, 36, 15, 130, 15},
  };

  while (!state.bannerStop) {
    SetYellowOnBlue(console);
    WriteAt(console, "<<Druk op een toets>>", 29, 21);
    for (const Slide& slide : slides) {
      if (state.bannerStop) break;
      slide.colours(console);
      SlideText(console, state, slide.text, slide.headColumn, slide.headRow, slide.tailColumn,
                slide.tailRow, slide.destColumn, slide.destRow);
    }
  }

  DrawWindow(console, 1, 1, 80, 25, kNoFrame);
}
