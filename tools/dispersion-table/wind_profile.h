// Wind speed at source height from the wind at 10 m.
#pragma once

#include "stability_class.h"

// The rural power law u(h) = u10 (h / 10)^p of the class; below 10 m the 10 m wind itself.
// The result is never below the minimum wind speed of 1 m/s.
double WindSpeedAtHeight(double windSpeedAt10m, StabilityClass stability, double height);
