// ModelWork: the odour model's working values for the evaluation in progress: the receptor's
// bearing and percentile, its sector and table grid points, the interpolation steps of one
// chimney's contribution and the state of the profile walk. Overwritten as the run goes on.
#pragma once

#include <cstdint>
#include <string>

struct ModelWork {
  // Receptor in force, set by the calling pass.
  std::string activeBearing;  // Direction code; empty at program start
  double percentile = 0;      // %

  // Sector and grid points around the bracketing distance and the effective height.
  std::int16_t sectorCode = 0;
  double distanceBelow = 0;  // m, 25..2000
  double distanceAbove = 0;  // m, 25..2000
  double heightBelow = 0;    // m, 0..100
  double heightAbove = 0;    // m, at most 100

  // One chimney's contribution at one receptor distance, in (ou)E/m3. The first word of
  // the table values names the grid distance, the second the grid height.
  double wakeConcentration = 0;
  double cBelowBelow = 0;
  double cBelowAbove = 0;
  double cAboveBelow = 0;
  double cAboveAbove = 0;
  double cAtDistanceBelow = 0;
  double cAtDistanceAbove = 0;
  double interpolatedConcentration = 0;

  // Walk along the profile from 25 to 2000 m.
  double profileDistance = 0;  // m
  double profileConcentration = 0;
  double previousProfileConcentration = 0;
  std::int16_t maximumPassed = 0;      // 0 or 1
  std::int16_t normDistanceFound = 0;  // 0 or 1
};
