#pragma once

#include "engine/core/SceneObject.h"

namespace Velmora {
class Graphic;
class Text;
} // namespace Velmora

namespace Velmora::Playtest {

// What a player can see of the interface at this moment: what is on screen, not faded out, and not covered.
class Sight {
public:
    struct Seen {
        Ref<Graphic> graphic;
        Rect area;        // screen pixels
        std::string text; // what can be read there, if anything
        float alpha = 1;  // with the fades of its groups
    };

    Sight();

    // Bottom first.
    const std::vector<Seen>& graphics() const { return m_Graphics; }

    bool Shows(const SceneObject& object) const;
    // The texts on an object and its children, joined.
    std::string TextOf(const SceneObject& object) const;

    // The screen point that a target stands for: a text (exact, else contained, and a no-break space is not a plain
    // one), "@ObjectName", or "X,Y" in the window.
    std::optional<Vec2> Locate(const std::string& target) const;

private:
    std::vector<Seen> m_Graphics;
};

// Whether a touch in the middle of the object would reach it now, input being on.
bool CanTouch(const SceneObject& object);

} // namespace Velmora::Playtest
