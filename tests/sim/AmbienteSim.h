#pragma once
// Moved to the shared test library: tests/support/AmbienteSim.h.
#include "support/AmbienteSim.h"
