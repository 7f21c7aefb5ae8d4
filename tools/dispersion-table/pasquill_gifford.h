// Pasquill-Gifford dispersion parameters for open country, in the curve fits that EPA's
// ISC3 and SCREEN3 models use (routines SIGY and SIGZ/SZCOEF of SCREEN3).
#pragma once

#include "stability_class.h"

// Horizontal spread sigma_y in metres at a downwind distance in metres (> 0).
double SigmaY(StabilityClass stability, double downwindDistance);

// Vertical spread sigma_z in metres at a downwind distance in metres (> 0), at most 5000 m.
double SigmaZ(StabilityClass stability, double downwindDistance);
