#pragma once

namespace Velmora {

class SceneObject;

// Puts into the game scene all that lies under the interface: the background and the main camera that pans across it,
// the characters' stage with a camera of its own, and the effects over both.
void BuildStage(SceneObject& scene);

} // namespace Velmora
