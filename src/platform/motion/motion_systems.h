#pragma once
// Installs the moving parts of the engine in one go: physics, animation, tweens, and the game's layer
// names. Components install what they need on first use anyway; the game calls this at start-up so the
// order of systems never depends on which component came first.

namespace brimble {

class Engine;

void InstallMotionSystems(Engine& engine);

}  // namespace brimble
