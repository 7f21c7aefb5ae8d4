// The dispersion table: for each grid height, receptor direction and distance, the
// percentiles 83 to 98 of the year's hourly concentrations of the reference source.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "climate.h"
#include "stability_class.h"
#include "table_layout.h"
#include "wind_rose_bins.h"

using PercentileValues = std::array<double, kPercentileCount>;

// Concentrations below this (ou/m3) are treated as 0. They lie below half the table's
// resolution of 0.01, so no rounded table value can change by it.
inline constexpr double kNegligibleConcentration = 0.001;

// Concentrations of the reference source at one source height and receptor distance, for a
// wind speed of 1 m/s at source height, by stability class and by the angle between plume
// axis and receptor: edge e stands for e / kBinsPerDegree degrees, 0 to 90 (at 90 and
// beyond the receptor is not downwind, and the concentration is 0). The bearing bins lie
// between consecutive edges.
class PlumeFan {
 public:
  PlumeFan(double sourceHeight, double distance);

  static constexpr int kBinsPerSide = 90 * kBinsPerDegree;
  double UnitWindConcentration(StabilityClass stability, int edge) const {
    return values_[static_cast<std::size_t>(StabilityIndex(stability)) * (kBinsPerSide + 1) +
                   static_cast<std::size_t>(edge)];
  }

 private:
  std::array<double, kStabilityClassCount*(kBinsPerSide + 1)> values_{};
};

// The hourly distribution at receptors around the source and its percentiles 83, 86, ... 98
// (ou/m3).
class ReceptorModel {
 public:
  explicit ReceptorModel(const Climate& climate);

  // Receptors at one distance (that of `fan`) and at these bearings, in whole degrees
  // clockwise from north as seen from the source.
  std::vector<PercentileValues> Percentiles(double sourceHeight,
                                            std::span<const int> receptorBearings,
                                            const PlumeFan& fan) const;
  PercentileValues Percentiles(double sourceHeight, int receptorBearing, double distance) const;

 private:
  const Climate& climate_;
  WindRoseBins bins_;
};

// The whole table, as unrounded concentrations in record order.
std::vector<double> ComputeDispersionTable(const Climate& climate);

// A concentration as stored: hundredths of (ou)E/m3, rounded, saturating at the 32-bit
// maximum, never below 0 (a value that is not a number saturates).
std::int32_t ToTableRecord(double concentration);
