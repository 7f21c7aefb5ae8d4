// Keeping the model's figures finite for inputs far outside any real mill (productions of
// 1e300 t/yr, diameters of 1e-300 cm): an overflow becomes the largest real of its sign
// and a not-a-number becomes 0, so that every figure can still be shown.
#pragma once

#include <cmath>
#include <limits>

inline double FiniteValue(double x) {
  if (std::isnan(x)) return 0;
  if (std::isinf(x)) return std::copysign(std::numeric_limits<double>::max(), x);
  return x;
}
