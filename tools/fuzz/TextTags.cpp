/*
 * Splits arbitrary bytes into dialogue tokens and checks that their params together are no longer
 * than the input.
 */
#include "presentation/dialogue/TextTagParser.h"
#include "tools/fuzz/Entry.h"

namespace Velmora {

void Fuzz(std::string_view bytes)
{
    size_t length = 0;
    for (const TextTagParser::Token& token : TextTagParser::Tokenize(bytes))
        length += token.param.size();
    Expect(length <= bytes.size(), "no part of a line is read twice");
}

} // namespace Velmora
