// The climate's direction sectors spread evenly over narrow bins of plume bearing, so that
// every hour of a sector is not blown along the sector's centre line but anywhere across it.
#pragma once

#include <vector>

#include "climate.h"
#include "stability_class.h"

// Bins of a quarter of a degree: the plume bearing of bin j covers [j / 4, (j + 1) / 4)
// degrees. A receptor at a whole-degree bearing lies on a bin edge, so the bins on either side
// of it lie between the same angles from its bearing.
inline constexpr int kBinsPerDegree = 4;
inline constexpr int kBearingBinCount = 360 * kBinsPerDegree;

class WindRoseBins {
 public:
  explicit WindRoseBins(const Climate& climate);

  int SpeedClassCount() const { return speedClassCount_; }
  // Share of the hours in which the plume travels along bin `bin` (towards its bearing, so
  // with the wind from the opposite side) with this speed class and stability class.
  double Weight(int bin, int speedClass, StabilityClass stability) const {
    return weights_[(static_cast<std::size_t>(bin) * static_cast<std::size_t>(speedClassCount_) +
                     static_cast<std::size_t>(speedClass)) *
                        kStabilityClassCount +
                    static_cast<std::size_t>(StabilityIndex(stability))];
  }
  // Whether this speed and stability class occur at all.
  bool Occurs(int speedClass, StabilityClass stability) const {
    return occurs_[static_cast<std::size_t>(speedClass) * kStabilityClassCount +
                   static_cast<std::size_t>(StabilityIndex(stability))];
  }

 private:
  int speedClassCount_ = 0;
  std::vector<double> weights_;
  std::vector<bool> occurs_;
};
