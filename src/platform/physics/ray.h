#pragma once
// Physics queries take the engine's rays and planes.
#include "platform/core/ray.h"
