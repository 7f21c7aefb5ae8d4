#include "speed_classes.h"

#include <algorithm>

std::vector<SpeedRange> SpeedClassRanges(const std::vector<double>& speeds) {
  std::vector<SpeedRange> ranges(speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    const double below = i > 0 ? (speeds[i] - speeds[i - 1]) / 2
                               : (speeds.size() > 1 ? (speeds[1] - speeds[0]) / 2 : 0.0);
    const double above = i + 1 < speeds.size() ? (speeds[i + 1] - speeds[i]) / 2
                                               : (i > 0 ? (speeds[i] - speeds[i - 1]) / 2 : 0.0);
    ranges[i] = {std::max(0.0, speeds[i] - below), speeds[i] + above};
  }
  return ranges;
}
