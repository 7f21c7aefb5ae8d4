// Test support: the scripted platform and fixtures.
#pragma once

#include "support/scripted_platform.h"
