// Test support: the scripted platform and fixtures live beside this header.
#pragma once
