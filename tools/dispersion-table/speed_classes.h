// The range of wind speeds that each speed class of a climatology stands for.
#pragma once

#include <vector>

struct SpeedRange {
  double lower = 0;  // m/s at 10 m
  double upper = 0;
};

// Each class reaches halfway to its neighbours; the lowest and the highest class reach as
// far beyond their representative speed as halfway to their one neighbour (the lowest not
// below 0). A single class stands for its speed alone.
std::vector<SpeedRange> SpeedClassRanges(const std::vector<double>& representativeSpeeds);
