#pragma once
// Rays are shared by rendering and physics; the one definition is in math.
#include "platform/math/Ray.h"
