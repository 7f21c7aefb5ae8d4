// Percentiles of distributions of hourly values given as weighted pieces, each piece a share
// of the hours whose values are spread evenly over a range.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A range of values, low <= high; low == high stands for that one value.
struct ValueRange {
  double low = 0;
  double high = 0;
};

// A set of value ranges shared by several distributions that differ only in the weights
// given to the ranges (the hours at several receptors, say). The ranges are ordered once.
class RangeDistributions {
 public:
  explicit RangeDistributions(std::vector<ValueRange> ranges);

  std::size_t RangeCount() const { return ranges_.size(); }

  // For each p of `percentiles` (increasing), the value not exceeded in p per cent of the
  // hours: the smallest v such that the ranges above v weigh at most (100 - p) / 100.
  // weights[i] is the share of all hours (of a total of 1) in range i; hours not covered
  // count as hours with 0, so only ranges above 0 need be given. Since the distribution is
  // continuous except for one-valued ranges, a percentile moves smoothly with the ranges.
  std::vector<double> Percentiles(std::span<const double> weights,
                                  std::span<const double> percentiles) const;

 private:
  // Going down from high values, a range starts at its high end and ends at its low end; a
  // one-valued range is a single event.
  enum class EventKind : std::uint8_t { Start, End, Single };
  struct Event {
    double value;
    std::uint32_t range;
    EventKind kind;
  };

  std::vector<ValueRange> ranges_;
  std::vector<double> inverseWidth_;  // 1 / (high - low), 0 for one-valued ranges
  std::vector<Event> events_;         // by value, highest first
};

// One distribution: a range with its weight.
struct WeightedRange {
  double low = 0;
  double high = 0;
  double weight = 0;
};

std::vector<double> RangePercentiles(std::span<const WeightedRange> pieces,
                                     std::span<const double> percentiles);
