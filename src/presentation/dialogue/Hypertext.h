#pragma once

#include "engine/ui/Text.h"
#include "presentation/dialogue/Hyperlink.h"

#include <map>
#include <set>

namespace Velmora {

// A text with links that can be pressed, written <a=NAME>words</a>. text() is what is displayed: colour tags in
// place of that markup.
class Hypertext final : public Text {
public:
    using LinkMap = std::map<std::string, Ref<Hyperlink>, std::less<>>;
    using OrphanMap = std::map<std::string, std::set<int>, std::less<>>;

    Hyperlink::Colors defaultLinkColors; // markup that names no link shows as disabled
    float defaultColorMultiplier = 1;
    float defaultFadeDuration = 0.2f;

    Hypertext() { raycastTarget = true; }

    void setText(const std::string& text) override;
    // Also records where each link occurs. The result lasts until the next call.
    const std::string& ParseForDisplay(std::string_view text);

    static std::string ColorToHex(Color color); // RRGGBBAA
    std::string GetLinkColorAsHex(std::string_view name) const;
    // Rewrites the colour tag that ends just before that code point.
    void ChangeColor(Color color, int position);

    const LinkMap& links() const { return m_Links; }
    // The names in the markup that have no link, and where they occur.
    const OrphanMap& orphanLinks() const { return m_OrphanLinks; }
    Ref<Hyperlink> GetHyperlink(std::string_view name) const;
    Hyperlink& AddHyperlink(const std::string& name);
    Ref<Hyperlink> RemoveHyperlink(const std::string& name, bool destroy);
    void RenameHyperlink(const std::string& oldName, const std::string& newName);
    void ClearLinks() { m_Links.clear(); }
    // Adds a link for every orphan.
    void GenerateLinks();

    bool IsRaycastLocationValid(Vec2 screenPoint) override;

private:
    void OnCreate() override { Reparse(); }
    void OnAfterUpdate() override;

    void Reparse() { Text::setText(ParseForDisplay(m_UnparsedStr)); }
    void AppendLink(std::string& shown, std::string_view name, std::string_view words);

    std::string m_UnparsedStr;
    std::string m_Parsed;
    LinkMap m_Links;
    OrphanMap m_OrphanLinks;
};

} // namespace Velmora
