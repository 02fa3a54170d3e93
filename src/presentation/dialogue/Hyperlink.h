#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <span>

namespace Velmora {

class Hypertext;
struct GlyphQuad;

// A named link of a hypertext, on the same object. It may occur several times in the text.
class Hyperlink final : public Component {
public:
    enum class SelectionState : int32_t { Normal, Highlighted, Pressed, Disabled };

    struct Colors {
        Color normal{0, 0, 0.94f, 1};
        Color highlighted{0, 0, 0.94f, 1};
        Color pressed{0.94f, 0, 0, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    // One occurrence: the first and last code point of its words in the displayed text, markup counted.
    struct Link {
        int startPos = 0;
        int endPos = 0;
        SelectionState state = SelectionState::Normal;

        bool operator==(const Link&) const = default;
    };

    Event<> onClick;
    bool overrideAppearance = false; // its own colours in place of the text's
    Colors colors;

    void Initialize(std::string name, Hypertext& text);

    Ref<Hypertext> text() const { return m_ParentText; }
    const std::string& GetName() const { return m_LinkName; }
    void SetName(std::string name) { m_LinkName = std::move(name); }
    Color GetColor(SelectionState state) const;

    const std::vector<Link>& instances() const { return m_Instances; }
    void AddLinkInstance(int start, int end) { m_Instances.push_back({start, end}); }
    void ClearLinkInstances() { m_Instances.clear(); }
    void ResetStates();

    // Presses the occurrence at that point of the text, if a finger came down in this frame. True if one lies there.
    bool Check(Vec2 point, std::span<const GlyphQuad> glyphs);

private:
    void DoStateTransition(Link& link, SelectionState state) const;

    std::string m_LinkName;
    Ref<Hypertext> m_ParentText;
    std::vector<Link> m_Instances;
};

} // namespace Velmora
