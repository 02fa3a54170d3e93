#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Velmora {

class SceneObject;

// Templates that the application names, so that code can make a screen without knowing its layout.
namespace Resources {

// Fills the inactive object that it is given.
using Template = std::function<void(SceneObject& root)>;

void Register(std::string name, Template build);

// A new object of that name at the top of the active scene, or under parent. None if there is no such template.
SceneObject* Instantiate(std::string_view name, bool active = true, SceneObject* parent = nullptr);

} // namespace Resources
} // namespace Velmora
