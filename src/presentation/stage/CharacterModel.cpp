/*
 * Builds the object tree for one look of a character from its template: a scaled root with the
 * puppet, its renderer, mouth and animation, and a stand below it if the template has any. The
 * caller gets the root back still inactive and has to switch it on.
 */
#include "presentation/stage/CharacterModel.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/puppet/PuppetModel.h"
#include "engine/puppet/PuppetMouth.h"
#include "engine/puppet/PuppetRenderer.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CatStand.h"

namespace Velmora {

namespace {

// Just enough to be drawn before the model that sits on it.
constexpr float STAND_DEPTH = 0.001f;

} // namespace

SceneObject& CharacterModel::Instantiate(SceneObject& parent) const
{
    SceneObject& root = parent.CreateChild("Model", false);
    root.transform().localPosition = localPosition;
    root.transform().localScale = {scale, scale, 1};

    // The renderer and the mouth are both built on this model, so it is added first; the Animator
    // likewise comes before the controller that takes it.
    auto& model = root.AddComponent<PuppetModel>(puppet);
    root.AddComponent<PuppetRenderer>(model);
    root.AddComponent<PuppetMouth>(model);
    root.AddComponent<BlendParametersController>(root.AddComponent<Animator>(controller));

    if (!stands.empty()) {
        SceneObject& stand = root.CreateChild("Stand");
        stand.transform().localPosition.z = STAND_DEPTH;
        stand.AddComponent<CatStand>(stand.AddComponent<SpriteRenderer>(), stands);
    }
    return root;
}

} // namespace Velmora
