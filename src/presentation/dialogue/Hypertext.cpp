/*
 * Displays text whose links are written as markup, by turning each link into a colour tag around
 * its words. Parsing also tells each Hyperlink where it occurs, or notes the name as an orphan if
 * there is no such link. The raw text is kept, and changes to the links parse it again. Touches go
 * to the links, which recolour themselves by overwriting the digits of their tag in the displayed
 * text.
 */
#include "presentation/dialogue/Hypertext.h"

#include "engine/core/Utf8.h"
#include "engine/device/Input.h"

namespace Velmora {
namespace {

constexpr std::string_view OPENING = "<a=";
constexpr std::string_view CLOSING = "</a>";
constexpr int HEX_DIGITS = 8;

} // namespace

void Hypertext::setText(const std::string& text)
{
    m_UnparsedStr = text;
    if (m_UnparsedStr != this->text())
        Reparse();
}

const std::string& Hypertext::ParseForDisplay(std::string_view text)
{
    for (const auto& [name, link] : m_Links)
        link->ClearLinkInstances();
    m_OrphanLinks.clear();

    // The argument must not point into an earlier result, which is wiped here before the text is
    // read.
    m_Parsed.clear();
    for (size_t open = text.find(OPENING); open != text.npos; open = text.find(OPENING)) {
        const size_t nameStart = open + OPENING.size();
        const size_t nameEnd = text.find_first_of("> \t\r\n", nameStart);
        const size_t close = text.find(CLOSING, nameEnd);
        // Without a closing tag, with an empty name or with a space after the name it is no link:
        // the opening characters are kept as plain text and the search goes on behind them.
        const bool isLink = close != text.npos && nameEnd > nameStart && text[nameEnd] == '>';

        m_Parsed.append(text.substr(0, isLink ? open : nameStart));
        if (isLink)
            AppendLink(m_Parsed, text.substr(nameStart, nameEnd - nameStart),
                       text.substr(nameEnd + 1, close - nameEnd - 1));
        text.remove_prefix(isLink ? close + CLOSING.size() : nameStart);
    }
    return m_Parsed.append(text);
}

void Hypertext::AppendLink(std::string& shown, std::string_view name, std::string_view words)
{
    shown.append("<color=#").append(GetLinkColorAsHex(name)).append(">");
    // For <a=shop>the shop</a> at the start of a text, the colour tag takes code points 0 to 16,
    // so the words run from 17 to 24. A link without words ends one before its start and matches
    // no glyph.
    const auto start = static_cast<int>(Utf8::Length(shown));
    if (const Ref<Hyperlink> link = GetHyperlink(name))
        link->AddLinkInstance(start, start + static_cast<int>(Utf8::Length(words)) - 1);
    else
        m_OrphanLinks[std::string(name)].insert(start);
    shown.append(words).append("</color>");
}

std::string Hypertext::ColorToHex(Color color)
{
    // Rounds down: 0.94 gives 239, which is EF.
    const auto byte = [](float channel) { return static_cast<int>(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::string Hypertext::GetLinkColorAsHex(std::string_view name) const
{
    const Ref<Hyperlink> link = GetHyperlink(name);
    return ColorToHex(link ? link->GetColor(Hyperlink::SelectionState::Normal) : defaultLinkColors.disabled);
}

void Hypertext::ChangeColor(Color color, int position)
{
    std::u32string shown = Utf8::Decode(text());
    if (position <= HEX_DIGITS || position > std::ssize(shown))
        return;
    // The tag ends in eight digits and a bracket. With the words at 17, the digits begin at 8.
    // Eight digits replace eight, so the recorded places of all links stay right.
    shown.replace(position - HEX_DIGITS - 1, HEX_DIGITS, Utf8::Decode(ColorToHex(color)));
    Text::setText(Utf8::Encode(shown));
}

Ref<Hyperlink> Hypertext::GetHyperlink(std::string_view name) const
{
    const auto found = m_Links.find(name);
    return found == m_Links.end() ? nullptr : found->second;
}

Hyperlink& Hypertext::AddHyperlink(const std::string& name)
{
    auto& link = object().AddComponent<Hyperlink>();
    link.Initialize(name, *this);
    m_Links[name] = link;
    return link;
}

Ref<Hyperlink> Hypertext::RemoveHyperlink(const std::string& name, bool destroy)
{
    const Ref<Hyperlink> link = GetHyperlink(name);
    // Out of the map before the parse, so that the name's markup turns into an orphan and takes
    // the disabled colour.
    m_Links.erase(name);
    if (link && destroy)
        link->Destroy();
    Reparse();
    return link;
}

void Hypertext::RenameHyperlink(const std::string& oldName, const std::string& newName)
{
    const Ref<Hyperlink> link = GetHyperlink(oldName);
    if (!link)
        return;
    m_Links.erase(oldName);
    m_Links[newName] = link;
    link->SetName(newName);
    Reparse();
}

void Hypertext::GenerateLinks()
{
    // AddHyperlink does not parse, so the orphans stay as they are during this walk. The one parse
    // afterwards gives the new links their places and colours.
    for (const auto& [name, positions] : m_OrphanLinks) {
        if (!GetHyperlink(name))
            AddHyperlink(name);
    }
    Reparse();
}

bool Hypertext::IsRaycastLocationValid(Vec2 screenPoint)
{
    const Vec2 point = rectTransform().ScreenToLocalPoint(screenPoint);
    for (const auto& [name, link] : m_Links) {
        // A click may have changed the text and its links.
        if (link->Check(point, layout().glyphs()))
            break;
    }
    return true;
}

void Hypertext::OnAfterUpdate()
{
    // This also holds when there are no touches at all, so a pressed link returns to normal once
    // the last finger is up.
    if (!std::ranges::all_of(Input::touches(), &Touch::isLifted))
        return;
    for (const auto& [name, link] : m_Links)
        link->ResetStates();
}

} // namespace Velmora
