/*
 * Counts user-perceived characters by stepping an ICU break iterator from boundary to boundary
 * over a UTF-16 copy of the text.
 */
#include "engine/text/Graphemes.h"

#include <unicode/brkiter.h>

#include <memory>

namespace Velmora {

size_t CountGraphemes(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::BreakIterator> breaker(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Without a breaker the count falls back to code points, so a letter with a separate accent
    // counts as two.
    if (!breaker)
        return static_cast<size_t>(unicode.countChar32());
    breaker->setText(unicode);
    size_t count = 0;
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; end = breaker->next())
        ++count;
    return count;
}

} // namespace Velmora
