// The key loop under the results screen: it reads the keyboard's raw codes (not key names)
// until "p"/"P", Escape or End arrives; every other key is ignored.
#pragma once

#include "console/console.h"

enum class ResultsChoice { Print, NextRun, Stop };

ResultsChoice ReadResultsChoice(Console& console);
