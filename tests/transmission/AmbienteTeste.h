#pragma once
// Moved to the shared test library: tests/support/AmbienteTeste.h.
#include "support/AmbienteTeste.h"
