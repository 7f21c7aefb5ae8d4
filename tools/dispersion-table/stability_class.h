// The six Pasquill-Gifford stability classes, A (very unstable) to F (moderately stable).
#pragma once

#include <array>

enum class StabilityClass { A, B, C, D, E, F };

inline constexpr int kStabilityClassCount = 6;

inline constexpr std::array<StabilityClass, kStabilityClassCount> kAllStabilityClasses = {
    StabilityClass::A, StabilityClass::B, StabilityClass::C,
    StabilityClass::D, StabilityClass::E, StabilityClass::F};

constexpr int StabilityIndex(StabilityClass stability) { return static_cast<int>(stability); }

constexpr char StabilityLetter(StabilityClass stability) {
  return static_cast<char>('A' + StabilityIndex(stability));
}
