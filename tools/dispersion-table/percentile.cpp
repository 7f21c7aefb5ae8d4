#include "percentile.h"

#include <algorithm>

namespace {

// A range narrower than this, relative to its value, counts as one-valued, which keeps the
// density sums sound.
constexpr double kNarrowestRange = 1e-9;

}  // namespace

RangeDistributions::RangeDistributions(std::vector<ValueRange> ranges)
    : ranges_(std::move(ranges)), inverseWidth_(ranges_.size(), 0.0) {
  events_.reserve(2 * ranges_.size());
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    const ValueRange& range = ranges_[i];
    const auto index = static_cast<std::uint32_t>(i);
    if (range.high - range.low > kNarrowestRange * range.high) {
      inverseWidth_[i] = 1.0 / (range.high - range.low);
      events_.push_back({range.high, index, EventKind::Start});
      events_.push_back({range.low, index, EventKind::End});
    } else {
      events_.push_back({range.high, index, EventKind::Single});
    }
  }
  std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    if (a.value != b.value) return a.value > b.value;
    return a.range < b.range;  // a fixed order for equal values
  });
}

std::vector<double> RangeDistributions::Percentiles(std::span<const double> weights,
                                                    std::span<const double> percentiles) const {
  // Sweep down from the highest value, keeping the weight above the current value and the
  // density (weight per unit of value) of the ranges open there. The highest percentile,
  // with the smallest allowed exceedance, is met first.
  std::vector<double> results(percentiles.size(), 0.0);
  std::size_t k = percentiles.size();
  auto allowed = [&] { return (100.0 - percentiles[k - 1]) / 100.0; };
  double weightAbove = 0.0;
  double density = 0.0;
  double previous = events_.empty() ? 0.0 : events_.front().value;
  std::size_t i = 0;
  while (i < events_.size() && k > 0) {
    const double value = events_[i].value;
    const double segmentEnd = weightAbove + density * (previous - value);
    while (k > 0 && segmentEnd > allowed()) {
      results[k - 1] = std::clamp(previous - (allowed() - weightAbove) / density, value, previous);
      --k;
    }
    weightAbove = segmentEnd;
    previous = value;
    for (; i < events_.size() && events_[i].value == value; ++i) {
      const Event& event = events_[i];
      const double weight = weights[event.range];
      switch (event.kind) {
        case EventKind::Start:
          density += weight * inverseWidth_[event.range];
          break;
        case EventKind::End:
          density -= weight * inverseWidth_[event.range];
          break;
        case EventKind::Single:
          weightAbove += weight;
          break;
      }
    }
    if (density < 0) density = 0;  // rounding of the sums
    while (k > 0 && weightAbove > allowed()) {
      results[k - 1] = value;
      --k;
    }
  }
  return results;  // percentiles not reached lie among the hours with 0
}

std::vector<double> RangePercentiles(std::span<const WeightedRange> pieces,
                                     std::span<const double> percentiles) {
  std::vector<ValueRange> ranges;
  std::vector<double> weights;
  for (const WeightedRange& piece : pieces) {
    ranges.push_back({piece.low, piece.high});
    weights.push_back(piece.weight);
  }
  return RangeDistributions(std::move(ranges)).Percentiles(weights, percentiles);
}
