#pragma once
// The mini-game hub "LittleGameSelector": nine picture buttons, the way back to the town and the hub's tune.

namespace brimble {

class Engine;
class Scene;

void BuildLittleGameSelector(Scene& scene);
// The hub and, for each game not built yet, its "coming soon" scene. Call it after the games register.
void RegisterLittleGameHub(Engine& engine);

}  // namespace brimble
