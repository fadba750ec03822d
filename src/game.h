#pragma once
// The game's entry: what main hands to the application loop.

#include "platform/app/app_loop.h"

namespace brimble {
GameEntry MakeGame();
}
