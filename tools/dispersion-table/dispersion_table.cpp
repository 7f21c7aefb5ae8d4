#include "dispersion_table.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "gaussian_plume.h"
#include "model_parameters.h"
#include "pasquill_gifford.h"
#include "percentile.h"
#include "speed_classes.h"
#include "wind_profile.h"

namespace {

// Beyond this many sigma_y off the axis the plume counts as absent (exp(-50) of the axis).
constexpr double kLateralCutoffExponent = 50.0;

// Workers that compute the table side by side.
constexpr unsigned kMaximumWorkers = 8;

// Steps into which the range of 1 / u of a speed class is cut.
constexpr int kSpeedSteps = 4;

// The bin whose lower edge is the receptor's bearing (whole degrees).
int BinOfBearing(int receptorBearing) {
  return ((receptorBearing % 360) + 360) % 360 * kBinsPerDegree;
}

}  // namespace

PlumeFan::PlumeFan(double sourceHeight, double distance) {
  for (StabilityClass stability : kAllStabilityClasses) {
    for (int e = 0; e < kBinsPerSide; ++e) {
      const double angle = static_cast<double>(e) / kBinsPerDegree * std::numbers::pi / 180.0;
      const double downwind = distance * std::cos(angle);
      const double crosswind = distance * std::sin(angle);
      const PlumePoint point{SigmaY(stability, downwind), SigmaZ(stability, downwind), crosswind,
                             kReceptorHeight};
      const double exponent = crosswind * crosswind / (2.0 * point.sigmaY * point.sigmaY);
      double c = 0.0;
      if (exponent < kLateralCutoffExponent) {
        c = PlumeConcentration(kReferenceEmissionRate, 1.0, point, sourceHeight,
                               MixingHeight(stability));
      }
      values_[static_cast<std::size_t>(StabilityIndex(stability)) * (kBinsPerSide + 1) +
              static_cast<std::size_t>(e)] = c;
    }
    // The edge at 90 degrees keeps its 0.
  }
}

ReceptorModel::ReceptorModel(const Climate& climate) : climate_(climate), bins_(climate) {}

std::vector<PercentileValues> ReceptorModel::Percentiles(double sourceHeight,
                                                         std::span<const int> receptorBearings,
                                                         const PlumeFan& fan) const {
  // Per stability class and speed class, the range of 1 / u at source height, cut into
  // kSpeedSteps equal steps: the concentration is proportional to 1 / u.
  const int speedCount = bins_.SpeedClassCount();
  const std::vector<SpeedRange> speedRanges = SpeedClassRanges(climate_.windSpeeds);
  std::vector<double> inverseSpeed(
      static_cast<std::size_t>(speedCount * kStabilityClassCount * (kSpeedSteps + 1)));
  auto inverseSpeedAt = [&](int s, StabilityClass stability, int step) -> double& {
    return inverseSpeed[static_cast<std::size_t>(
        (s * kStabilityClassCount + StabilityIndex(stability)) * (kSpeedSteps + 1) + step)];
  };
  for (int s = 0; s < speedCount; ++s) {
    const SpeedRange& range = speedRanges[static_cast<std::size_t>(s)];
    for (StabilityClass stability : kAllStabilityClasses) {
      const double fastest = 1.0 / WindSpeedAtHeight(range.upper, stability, sourceHeight);
      const double slowest = 1.0 / WindSpeedAtHeight(range.lower, stability, sourceHeight);
      for (int step = 0; step <= kSpeedSteps; ++step) {
        inverseSpeedAt(s, stability, step) = fastest + (slowest - fastest) * step / kSpeedSteps;
      }
    }
  }

  // One range of values per angle bin (either side of a receptor), stability class, speed
  // class and speed step: from the lower of the bin's edge values times the step's lower
  // 1 / u to the higher times its higher 1 / u. The ranges are the same at every receptor
  // bearing; only their weights, the shares of the hours, differ.
  struct RangeOrigin {
    int angle;
    int speedClass;
    StabilityClass stability;
  };
  std::vector<ValueRange> ranges;
  std::vector<RangeOrigin> origins;
  for (int a = 0; a < PlumeFan::kBinsPerSide; ++a) {
    for (StabilityClass stability : kAllStabilityClasses) {
      const double inner = fan.UnitWindConcentration(stability, a);
      const double outer = fan.UnitWindConcentration(stability, a + 1);
      const double low = std::min(inner, outer);
      const double high = std::max(inner, outer);
      if (high < kNegligibleConcentration) continue;
      for (int s = 0; s < speedCount; ++s) {
        if (!bins_.Occurs(s, stability)) continue;
        for (int step = 0; step < kSpeedSteps; ++step) {
          const double top = high * inverseSpeedAt(s, stability, step + 1);
          if (top < kNegligibleConcentration) continue;
          ranges.push_back({low * inverseSpeedAt(s, stability, step), top});
          origins.push_back({a, s, stability});
        }
      }
    }
  }
  const RangeDistributions distributions(std::move(ranges));

  std::array<double, kPercentileCount> percentiles{};
  for (int k = 0; k < kPercentileCount; ++k) {
    percentiles[static_cast<std::size_t>(k)] = GridPercentile(k);
  }
  std::vector<PercentileValues> results;
  std::vector<double> weights(origins.size());
  for (int bearing : receptorBearings) {
    // Bin receptorBin + a lies between edges a and a + 1 clockwise of the receptor's
    // bearing, bin receptorBin - 1 - a between the same edges anticlockwise.
    const int receptorBin = BinOfBearing(bearing);
    for (std::size_t i = 0; i < origins.size(); ++i) {
      const RangeOrigin& origin = origins[i];
      const int clockwise = (receptorBin + origin.angle) % kBearingBinCount;
      const int anticlockwise =
          (receptorBin - 1 - origin.angle + kBearingBinCount) % kBearingBinCount;
      weights[i] = (bins_.Weight(clockwise, origin.speedClass, origin.stability) +
                    bins_.Weight(anticlockwise, origin.speedClass, origin.stability)) /
                   kSpeedSteps;
    }
    const std::vector<double> values = distributions.Percentiles(weights, percentiles);
    PercentileValues result{};
    std::copy(values.begin(), values.end(), result.begin());
    results.push_back(result);
  }
  return results;
}

PercentileValues ReceptorModel::Percentiles(double sourceHeight, int receptorBearing,
                                            double distance) const {
  const int bearings[] = {receptorBearing};
  return Percentiles(sourceHeight, bearings, PlumeFan(sourceHeight, distance)).front();
}

std::vector<double> ComputeDispersionTable(const Climate& climate) {
  const ReceptorModel model(climate);
  std::array<int, kDirectionCount> bearings{};
  for (int d = 0; d < kDirectionCount; ++d) {
    bearings[static_cast<std::size_t>(d)] = static_cast<int>(DirectionBearing(d));
  }
  std::vector<double> table(kRecordCount, 0.0);
  // One task per source height and distance; each writes only its own records, so the
  // table is the same whichever worker takes which task, and in whatever order.
  std::atomic<int> nextTask{0};
  auto work = [&] {
    for (int task = nextTask++; task < kHeightCount * kDistanceCount; task = nextTask++) {
      const int h = task / kDistanceCount;
      const int r = task % kDistanceCount;
      const PlumeFan fan(GridHeight(h), GridDistance(r));
      const std::vector<PercentileValues> values =
          model.Percentiles(GridHeight(h), bearings, fan);
      for (int d = 0; d < kDirectionCount; ++d) {
        for (int k = 0; k < kPercentileCount; ++k) {
          table[static_cast<std::size_t>(RecordNumber(h, d, r, k))] =
              values[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)];
        }
      }
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaximumWorkers);
  std::vector<std::jthread> threads;
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  threads.clear();  // joins
  return table;
}

std::int32_t ToTableRecord(double concentration) {
  constexpr std::int32_t kMaximum = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(concentration)) return kMaximum;
  const double hundredths = std::round(concentration * 100.0);
  if (hundredths <= 0) return 0;
  if (hundredths >= static_cast<double>(kMaximum)) return kMaximum;
  return static_cast<std::int32_t>(hundredths);
}
