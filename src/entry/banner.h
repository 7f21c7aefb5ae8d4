// The animated start banner: four lines of stars and text slide into the middle of the
// screen and out again until a key is pressed or about five minutes have passed.
#pragma once

#include <string>

struct Console;

// Shared by one run of the banner.
struct BannerState {
  bool bannerStop = false;
  double bannerDeadline = 0;  // minutes since midnight
};

// Runs the banner; returns with the whole screen cleared and active. The key that ended
// it has been consumed.
void ShowBanner(Console& console);

// One slide: the text stands from the tail cell towards the head cell and moves, one cell
// per step, until the head reaches the destination. Stops early once bannerStop is set.
void SlideText(Console& console, BannerState& state, const std::string& text, int headColumn,
               int headRow, int tailColumn, int tailRow, int destColumn, int destRow);

// Writes one character of the banner when (column, row) lies inside the banner window, and
// consumes a waiting key, which stops the banner.
void PlotBannerChar(Console& console, BannerState& state, int column, int row, char character);
