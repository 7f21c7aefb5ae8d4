#include "wind_rose_bins.h"

#include <algorithm>

namespace {

// Length of the overlap of [a, b) with bin [lo, hi), the sector taken modulo 360 degrees.
double Overlap(double a, double b, double lo, double hi) {
  double total = 0;
  for (int turn = -1; turn <= 1; ++turn) {
    const double shift = 360.0 * turn;
    total += std::max(0.0, std::min(b + shift, hi) - std::max(a + shift, lo));
  }
  return total;
}

}  // namespace

WindRoseBins::WindRoseBins(const Climate& climate)
    : speedClassCount_(static_cast<int>(climate.windSpeeds.size())),
      weights_(static_cast<std::size_t>(kBearingBinCount) * climate.windSpeeds.size() *
                   kStabilityClassCount,
               0.0),
      occurs_(climate.windSpeeds.size() * kStabilityClassCount, false) {
  const double width = climate.SectorWidth();
  for (int sector = 0; sector < climate.sectorCount; ++sector) {
    // The wind from bearing b carries the plume towards b + 180.
    const double centre = sector * width + 180.0;
    const double from = centre - width / 2;
    const double to = centre + width / 2;
    for (int bin = 0; bin < kBearingBinCount; ++bin) {
      const double lo = static_cast<double>(bin) / kBinsPerDegree;
      const double hi = static_cast<double>(bin + 1) / kBinsPerDegree;
      const double share = Overlap(from, to, lo, hi) / width;
      if (share == 0) continue;
      for (int s = 0; s < speedClassCount_; ++s) {
        for (StabilityClass stability : kAllStabilityClasses) {
          const std::size_t index =
              (static_cast<std::size_t>(bin) * static_cast<std::size_t>(speedClassCount_) +
               static_cast<std::size_t>(s)) *
                  kStabilityClassCount +
              static_cast<std::size_t>(StabilityIndex(stability));
          weights_[index] += share * climate.Fraction(sector, s, stability);
          if (weights_[index] > 0) {
            occurs_[static_cast<std::size_t>(s) * kStabilityClassCount +
                    static_cast<std::size_t>(StabilityIndex(stability))] = true;
          }
        }
      }
    }
  }
}
