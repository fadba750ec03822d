#pragma once
// The shell's scenes: the splash that opens the game and the title "Loading" with its shop, settings,
// notice and loading panel; and the parts every main scene shares (loading panel, back key, sound).

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace brimble {

class SceneController;

void RegisterShellScenes(Engine& engine);

void BuildSplash(Scene& scene);
void BuildTitle(Scene& scene);

// What every scene left through the loading panel carries: the SceneController with its panel, bar and
// camera, GameControl (back key, screen settings), FrameRate (smooth 60 fps) and the scene's AudioManager.
SceneController& AddSceneBasics(Scene& scene, std::vector<AudioClipFuture> music);

// The pet shop panel (title and town).
void BuildShop(Transform& uiRoot);

}  // namespace brimble
