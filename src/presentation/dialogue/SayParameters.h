#pragma once

#include "engine/core/Callback.h"

#include <string>

namespace Velmora {

// Where a speech bubble stands and where it points. Also known as SpeechBubble::Type.
enum class SpeechBubbleType : int32_t { Player, NPC, NPC_Right, NPC_Left, NPC_OS_Right, NPC_OS_Left };

// One line of dialogue.
struct SayParameters {
    std::string text; // with the typewriter's tags
    std::string name;
    Action onComplete;
    SpeechBubbleType type = SpeechBubbleType::Player;
    bool waitForInput = true;
    bool fadeWhenDone = true; // the bubble goes at once when the line is done
    bool isThinking = false;
};

struct VLMRSayParameters : SayParameters {
    bool isAfterChoice = false; // the chosen answer turns into this line's bubble
};

} // namespace Velmora
