#pragma once

#include "engine/core/Component.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora {

// Declares a pair of tags of the author's own, for tools to list. The typewriter does not apply them.
class CustomTag final : public Component {
public:
    static inline std::vector<Ref<CustomTag>> activeCustomTags;

    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

private:
    void OnEnable() override
    {
        if (std::ranges::count(activeCustomTags, Ref(this)) == 0)
            activeCustomTags.emplace_back(this);
    }
    void OnDisable() override { std::erase(activeCustomTags, Ref(this)); }
};

} // namespace Velmora
