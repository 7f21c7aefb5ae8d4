// Receptor bearings as table sectors, and the table grid points around a receptor distance
// and a plume's effective height.
#pragma once

#include <cstdint>
#include <string>

#include "model/model_work.h"
#include "model/plume_state.h"

// The table sector code of a bearing: "N" 15, "NO" 60, "O" 105, "ZO" 150, "Z" 195, "ZW" 240,
// "W" 285, "NW" 330; "RO" (all directions) and any other text 60.
std::int16_t SectorCode(const std::string& bearing);

// Sets sectorCode from activeBearing, distanceBelow/Above around the bracketing distance and
// heightBelow/Above around the plume's effectiveHeight.
void LocateOnGrid(double bracketingDistance, const PlumeState& plume, ModelWork& work);
