#include "wind_profile.h"

#include <algorithm>
#include <cmath>

#include "model_parameters.h"

double WindSpeedAtHeight(double windSpeedAt10m, StabilityClass stability, double height) {
  const double h = std::max(height, kWindReferenceHeight);
  const double p = kWindProfileExponent[StabilityIndex(stability)];
  const double u = windSpeedAt10m * std::pow(h / kWindReferenceHeight, p);
  return std::max(u, kMinimumWindSpeed);
}
