#pragma once
// The studio's own posters: the only ads the simulated networks ever show. Each promotes one of our
// mini-games in the game's soft palette; none looks like a game button.

#include <vector>

#include "platform/ads/ad_script.h"

namespace brimble {

std::vector<HouseAd> HouseAds();

}  // namespace brimble
