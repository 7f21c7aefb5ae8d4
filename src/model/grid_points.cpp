#include "model/grid_points.h"

#include <array>
#include <cmath>

namespace {

struct SectorEntry {
  const char* code;
  std::int16_t sectorCode;
};

// Compared in this order; "RO" reads the north-east block like an unknown bearing.
constexpr std::array<SectorEntry, 9> kSectors{{{"N", 15},
                                               {"NO", 60},
                                               {"O", 105},
                                               {"ZO", 150},
                                               {"Z", 195},
                                               {"ZW", 240},
                                               {"W", 285},
                                               {"NW", 330},
                                               {"RO", 60}}};

constexpr double kFirstGridDistance = 25;
constexpr double kLastGridDistance = 2000;
constexpr double kHighestGridHeight = 100;

double OnDistanceGrid(double distance) {
  if (distance < kFirstGridDistance) return kFirstGridDistance;
  if (distance > kLastGridDistance) return kLastGridDistance;
  return distance;
}

}  // namespace

std::int16_t SectorCode(const std::string& bearing) {
  std::int16_t code = 60;
  for (const SectorEntry& entry : kSectors) {
    if (bearing == entry.code) code = entry.sectorCode;
  }
  return code;
}

void LocateOnGrid(double bracketingDistance, const PlumeState& plume, ModelWork& work) {
  work.sectorCode = SectorCode(work.activeBearing);

  work.distanceBelow = OnDistanceGrid(std::trunc(bracketingDistance / 25) * 25);
  work.distanceAbove = OnDistanceGrid(work.distanceBelow + 25);

  const double h = plume.effectiveHeight;
  if (h <= 60) {
    work.heightBelow = std::trunc(h / 5) * 5;
    work.heightAbove = work.heightBelow + 5;
  } else {
    // Above 60 m the grid steps by 10 m and the upper grid height is the multiple of 10
    // nearest to h (halves upward), so h may lie up to 5 m above the pair.
    work.heightBelow = std::trunc(h / 10 - 0.5) * 10;
    work.heightAbove = work.heightBelow + 10;
  }
  if (work.heightBelow > kHighestGridHeight) work.heightBelow = kHighestGridHeight;
  if (work.heightAbove > kHighestGridHeight) work.heightAbove = kHighestGridHeight;
}
