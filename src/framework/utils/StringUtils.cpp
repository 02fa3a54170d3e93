#include "framework/utils/StringUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"

#include <cmath>

namespace Velmora::StringUtils {

int RichTextLength(std::string_view text)
{
    int length = 0;
    bool inTag = false;
    for (const char32_t character : Utf8::Decode(text)) {
        if (inTag || character == '{')
            inTag = character != '}';
        else
            ++length;
    }
    return length;
}

std::string EscapeURL(std::string_view url)
{
    return Strings::PercentEncode(url);
}

std::string WrapJsonArrayToObject(std::string_view json, std::string_view propertyName)
{
    return fmt::format("{{ \"{}\": {}}}", propertyName, json);
}

std::string CurrencyCodeToCurrencySymbol(std::string_view code)
{
    if (code == "EUR")
        return "€";
    return code == "USD" || code == "CAD" ? "$" : std::string(code);
}

std::string ComputeSalePercentage(float currentPrice, float originalPrice, int roundToValue)
{
    const float steps = (1 - currentPrice / originalPrice) * (100.0f / static_cast<float>(roundToValue));
    return std::to_string(std::isfinite(steps) ? roundToValue * std::llrint(steps) : 0); // halves go to the even step
}

std::string ComputeRelativePath(std::string_view basePath, std::string_view path)
{
    if (path.size() < basePath.size()) {
        Log::Error("Base path is longer than path.");
        return std::string(path);
    }
    return std::string(path.substr(std::min(basePath.size() + 1, path.size())));
}

} // namespace Velmora::StringUtils
