#pragma once

namespace Velmora {

class SceneObject;

// The particle effects of decisions. Each fills an object whose unit is the height of the screen.
namespace ChoiceEffects {

// These loop, and keep the middle of the screen clear for the faces.
void AffinityChoiceSign(SceneObject& root);
void AffinityCheckSign(SceneObject& root);
void CrucialSign(SceneObject& root);

// These play once: the results within a second, the passed check within two.
void AffinityResult(SceneObject& root);
void CrucialResult(SceneObject& root);
void PassedCheck(SceneObject& root);

} // namespace ChoiceEffects
} // namespace Velmora
