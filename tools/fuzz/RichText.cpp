/*
 * Runs the rich text functions on arbitrary bytes and checks one promise: escaped and parsed with
 * true, a text gives as many characters as it does unescaped with false.
 */
#include "engine/text/RichText.h"

#include "tools/fuzz/Entry.h"

namespace Velmora {

void Fuzz(std::string_view bytes)
{
    RichText::Legible(bytes, RichText::ParseColor("white"));
    RichText::ParseColor(bytes);
    RichText::Unescape(bytes);

    std::vector<RichText::Character> characters;
    RichText::Parse(bytes, false, characters);
    const size_t typed = characters.size();
    RichText::Parse(RichText::Escape(bytes), true, characters);
    Expect(characters.size() == typed, "an escaped text has no tags");
}

} // namespace Velmora
