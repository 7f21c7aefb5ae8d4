// The grid of the dispersion table file: 17 source heights x 8 receptor directions x 80
// distances x 6 percentiles, one 32-bit record per value, the percentile varying fastest.
#pragma once

#include <array>
#include <cstddef>

inline constexpr int kHeightCount = 17;
inline constexpr int kDirectionCount = 8;
inline constexpr int kDistanceCount = 80;
inline constexpr int kPercentileCount = 6;
inline constexpr int kRecordCount =
    kHeightCount * kDirectionCount * kDistanceCount * kPercentileCount;
inline constexpr std::size_t kRecordSize = 4;  // bytes
inline constexpr std::size_t kTableFileSize = kRecordCount * kRecordSize;

// Effective source heights (m): 0, 5, ... 60, then 70, 80, 90, 100.
constexpr double GridHeight(int heightIndex) {
  return heightIndex <= 12 ? 5.0 * heightIndex : 60.0 + 10.0 * (heightIndex - 12);
}

// Receptor directions as seen from the source: N, NO, O, ZO, Z, ZW, W, NW.
inline constexpr std::array<const char*, kDirectionCount> kDirectionNames = {"N", "NO", "O", "ZO",
                                                                             "Z", "ZW", "W", "NW"};

// Centre bearing of a receptor direction, degrees clockwise from north.
constexpr double DirectionBearing(int directionIndex) { return 45.0 * directionIndex; }

// Receptor distances (m): 25, 50, ... 2000.
constexpr double GridDistance(int distanceIndex) { return 25.0 * (distanceIndex + 1); }

// Tabulated percentiles (%): 83, 86, 89, 92, 95, 98.
constexpr int GridPercentile(int percentileIndex) { return 83 + 3 * percentileIndex; }

constexpr int RecordNumber(int heightIndex, int directionIndex, int distanceIndex,
                           int percentileIndex) {
  return 3840 * heightIndex + 480 * directionIndex + 6 * distanceIndex + percentileIndex;
}
