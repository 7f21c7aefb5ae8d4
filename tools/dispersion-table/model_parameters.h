// Fixed parameters of the dispersion model behind the table. Their sources and the reasons
// for the assumed values are given in docs/dispersion-table.md.
#pragma once

#include "stability_class.h"

// The table is computed for this source strength, in odour units per second.
inline constexpr double kReferenceEmissionRate = 300000.0;

// Receptors (noses) stand 1.5 m above the ground.
inline constexpr double kReceptorHeight = 1.5;

// Wind at source height is never below this (m/s).
inline constexpr double kMinimumWindSpeed = 1.0;

// Below this height the 10 m wind is used unchanged (m).
inline constexpr double kWindReferenceHeight = 10.0;

// Rural power-law exponents of the wind profile, classes A to F (SCREEN3, PRURAL).
inline constexpr double kWindProfileExponent[kStabilityClassCount] = {0.07, 0.07, 0.10,
                                                                      0.15, 0.35, 0.55};

// Assumed mixing height per class (m): the lid that reflects the plume back down.
inline constexpr double kMixingHeight[kStabilityClassCount] = {1600.0, 1200.0, 1000.0,
                                                               800.0,  400.0,  200.0};

constexpr double MixingHeight(StabilityClass stability) {
  return kMixingHeight[StabilityIndex(stability)];
}
