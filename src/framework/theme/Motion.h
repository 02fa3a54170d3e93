#pragma once

#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/AnimationGraphic.h"

// How things come and go. Each gives the element an animation with a show and a hide stack, on real time.
// Hiding leaves the element active, unless disableObjectOnHide is set afterwards.
namespace Velmora::theme {

AnimationGraphic& Fading(SceneObject& element);
// Grows from a little smaller with a bounce.
AnimationGraphic& Popping(SceneObject& element);
// Comes from that far off. Not for a member of a row or a column, which would put it back.
AnimationGraphic& Sliding(SceneObject& element, Vec2 from);

// One animation that plays the parts side by side. Showing activates the object; the screen deactivates it when
// onHide tells it to.
AnimationCoordinator& Together(SceneObject& object, std::initializer_list<Ref<BaseAnimation>> parts);

// A click stack only: the element gives way and springs back.
AnimationGraphic& Pressing(SceneObject& element);

} // namespace Velmora::theme
