#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace Velmora {

class Puppet;
class SceneObject;
struct AnimatorController;
struct Sprite;

// The template of one of a character's looks.
struct CharacterModel {
    std::shared_ptr<const Puppet> puppet;
    std::shared_ptr<const AnimatorController> controller;
    Vec3 localPosition{0};
    float scale = 1;
    std::vector<std::shared_ptr<Sprite>> stands; // the cat's: the commode, then the post

    // A new, inactive child of `parent` with a PuppetModel, its PuppetRenderer and PuppetMouth, an Animator and a
    // BlendParametersController; and below it a CatStand if there are stands.
    SceneObject& Instantiate(SceneObject& parent) const;
};

} // namespace Velmora
