#pragma once

#include "engine/animation/Animator.h"

namespace Velmora::AnimatorParameters {

// The trigger that cuts a running reaction short.
inline constexpr int ABORT_PARAMETER_ID = Animator::StringToHash("Abort");
inline constexpr int AFFINITY_PARAMETER_ID = Animator::StringToHash("Affinity");
inline constexpr int STANCE_PARAMETER_ID = Animator::StringToHash("Stance");

} // namespace Velmora::AnimatorParameters
