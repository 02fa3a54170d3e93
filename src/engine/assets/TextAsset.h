#pragma once

#include <string>

namespace Velmora {

// A file kept as it is: a text, or any other bytes.
struct TextAsset {
    static constexpr const char* TYPE = "TextAsset";
    static constexpr const char* FILE = "text";

    // As authored, less the final extension.
    std::string name;
    std::string text;
};

} // namespace Velmora
