#include "engine/text/Format.h"
#include "framework/localization/CsvParser.h"
#include "tools/fuzz/Entry.h"

namespace Velmora {

void Fuzz(std::string_view bytes)
{
    CsvParser::Parse(bytes);
    CSVSupport::Unescape(bytes);

    // The texts of a table are formats too.
    for (const auto& [id, text] : CsvParser::ParseLocalizationCSV(bytes, "fr"))
        Format(text, 12, "Ann", 0.5, DateTime());
}

} // namespace Velmora
