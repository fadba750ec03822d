#pragma once
// The ad panels as scene content: the watch-a-video-for-coins panel with its coin shower, in every scene
// that offers coins for a video (title, town, house), and the banner controller of the town and house.

#include "platform/core/engine.h"

namespace brimble {

class AdsVedio;
class UIPanelTopAds;

// Under the scene's UI root: "AdsVedio" (the panel, drawn above the scene's own panels) and "CoinShower".
AdsVedio& BuildAdsVedio(Transform& uiRoot);
UIPanelTopAds& CreateTopAds();

}  // namespace brimble
