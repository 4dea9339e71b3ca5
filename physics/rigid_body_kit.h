// The rigid-body layer the game uses: one include for all of it.
#pragma once

#include "physics/bodies.h"
#include "physics/simulator.h"
#include "physics/vector_math.h"
