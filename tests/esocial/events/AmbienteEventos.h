#pragma once
// Moved to the shared test library: tests/support/AmbienteEventos.h.
#include "support/AmbienteEventos.h"
