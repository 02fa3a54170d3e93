/*
 * Holds the parts of reading and writing records that need no templates: the field keys, the plain
 * values and the reader that VisitFields calls for each field. Under the strict rules the reader
 * starts with all the object's keys, Take crosses off those asked for, and Finish throws if one is
 * left. Finish must therefore come after the last Take.
 */
#include "engine/core/Record.h"

#include "engine/core/Strings.h"

#include <fmt/core.h>

namespace Velmora {

std::vector<std::string> FieldKeys(std::string_view fieldList)
{
    std::vector<std::string> keys = SplitNameList(fieldList);
    for (std::string& key : keys) {
        // "m_Name" becomes "name": the letter at index 2 is lowered and the rest is kept.
        if (key.starts_with("m_"))
            key = Strings::ToLowerAscii(key.substr(2, 1)) + key.substr(3);
    }
    return keys;
}

void ReadJson(const JsonValue& json, bool& value)
{
    value = json.AsBool();
}

void ReadJson(const JsonValue& json, float& value)
{
    const double number = json.AsNumber();
    // Checked before the cast, because a double beyond float's range, such as 1e39, has no defined
    // conversion.
    if (std::abs(number) > std::numeric_limits<float>::max())
        json.Fail("the number is too large");
    value = static_cast<float>(number);
}

void ReadJson(const JsonValue& json, double& value)
{
    value = json.AsNumber();
}

void ReadJson(const JsonValue& json, std::string& value)
{
    value = json.AsString();
}

void ReadJson(const JsonValue& json, Color& value)
{
    const std::optional<Color> color = Color::Parse(json.AsString());
    if (!color)
        json.Fail("expected a colour such as \"#ff6782\"");
    value = *color;
}

void ReadJson(const JsonValue& json, JsonValue& value)
{
    value = json;
}

void WriteJson(JsonWriter& writer, const std::string& value)
{
    writer.String(value);
}

void WriteJson(JsonWriter& writer, const Color& value)
{
    const Color32 bytes = value;
    // Alpha is always written, so the bytes 255, 0, 0, 255 give "#ff0000ff".
    writer.String(fmt::format("#{:02x}{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b, bytes.a));
}

void WriteJson(JsonWriter& writer, const JsonValue& value)
{
    writer.Raw(value.ToText());
}

std::vector<JsonValue> ElementsOf(const JsonValue& json, size_t expectedCount)
{
    std::vector<JsonValue> elements = json.AsArray();
    // The vector and array readers step through their targets with no bounds check and rely on
    // this exact count.
    if (elements.size() != expectedCount)
        json.Fail(fmt::format("expected a list of {}", expectedCount));
    return elements;
}

RecordReader::RecordReader(const JsonValue& object) : m_Object(object)
{
    if (!object.isObject())
        object.Fail("expected an object");
    // Under the lenient rules the list stays empty, and Finish then has nothing to report.
    if (object.isStrict())
        m_Unread = object.keys();
}

JsonValue RecordReader::Take(std::string_view key)
{
    if (m_Object.isStrict()) {
        // A key that the object lacks still becomes known. If "speed" is asked for and the object
        // has "sped", nothing is erased here, and Finish names "sped" and offers "speed".
        std::erase(m_Unread, key);
        if (std::ranges::find(m_Known, key) == m_Known.end())
            m_Known.emplace_back(key);
    }
    return m_Object[key];
}

void RecordReader::Finish() const
{
    if (!m_Unread.empty())
        m_Object.Fail(
            fmt::format("unknown field \"{}\"; the fields are {}", m_Unread.front(), Strings::Join(m_Known, ", ")));
}

std::string UnknownValueMessage(std::string_view value, const std::vector<std::string>& names)
{
    return fmt::format("unknown value \"{}\"; the values are {}", value, Strings::Join(names, ", "));
}

} // namespace Velmora
