#pragma once

#include "framework/Singleton.h"

namespace Velmora::Framwork::UI::Animation::Utils {

// The UI animation's own singleton base: another type with the same behaviour.
template <class T>
class Singleton : public Velmora::Singleton<T> {};

} // namespace Velmora::Framwork::UI::Animation::Utils
