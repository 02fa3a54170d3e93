/*
 * Reads and writes JSON. Parse puts the document behind a shared pointer, and each value taken
 * from it holds a pointer into it and a share in its ownership, so inner values may outlive the
 * root. Looking up an absent key gives an empty value; reading a value as the wrong type throws a
 * JsonError through Fail, with the path where there is one. JsonWriter appends to one text, and
 * m_NeedsComma tells Raw whether a comma is due.
 */
#include "engine/core/Json.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Velmora {
namespace {

using nlohmann::json;

// Printing and searching a document recurse, so a hostile one must not nest without end.
constexpr int MAX_DEPTH = 64;

bool IsTooDeep(const json& value, int depth)
{
    // Plain values do not count. The root has depth 0, so 64 lists inside one another pass and a
    // 65th fails.
    if (!value.is_structured())
        return false;
    return depth == MAX_DEPTH
           || std::any_of(value.begin(), value.end(), [&](const json& inner) { return IsTooDeep(inner, depth + 1); });
}

// The way from outer to target, such as ".blocks[2].name". Worked out only when something has gone wrong.
std::optional<std::string> PathTo(const json& outer, const json* target)
{
    // Compares addresses, as equal values may occur in several places.
    if (&outer == target)
        return "";
    if (!outer.is_structured())
        return std::nullopt;
    for (const auto& item : outer.items()) {
        if (const auto rest = PathTo(item.value(), target))
            return (outer.is_array() ? "[" + item.key() + "]" : "." + item.key()) + *rest;
    }
    return std::nullopt;
}

std::string Dump(const json& value)
{
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

Result<JsonValue> JsonValue::Parse(std::string_view text, JsonRules rules)
{
    JsonValue root;
    try {
        root.m_Document = std::make_shared<const json>(json::parse(text));
    } catch (const json::exception& exception) {
        // Without the library's own tag in front, and without the text read, which may hold a secret.
        std::string_view reason = exception.what();
        reason.remove_prefix(reason.find("] ") + 2);
        return Failure{std::string(reason.substr(0, reason.find("; last read")))};
    }
    if (IsTooDeep(*root.m_Document, 0))
        return Failure{"nested too deeply"};
    root.m_Value = root.m_Document.get();
    root.m_Rules = rules;
    return root;
}

// True for an empty value as well, so a missing key and an explicit null look alike.
bool JsonValue::isNull() const
{
    return !m_Value || m_Value->is_null();
}

bool JsonValue::isString() const
{
    return m_Value && m_Value->is_string();
}

bool JsonValue::isNumber() const
{
    return m_Value && m_Value->is_number();
}

bool JsonValue::isArray() const
{
    return m_Value && m_Value->is_array();
}

bool JsonValue::isObject() const
{
    return m_Value && m_Value->is_object();
}

bool JsonValue::AsBool() const
{
    Expect(m_Value && m_Value->is_boolean(), "true or false");
    return m_Value->get<bool>();
}

int64_t JsonValue::AsInteger(int64_t min, int64_t max) const
{
    constexpr double LIMIT = 0x1p63;
    const double number = AsNumber();
    // 3.0 counts as whole, 3.5 does not. The limit comes before the conversion below, which is
    // undefined for a double outside the range of int64_t.
    const bool isWhole = number == std::trunc(number) && std::abs(number) < LIMIT;
    // Read from the value itself, as a double is not exact beyond 2^53: 9007199254740993 would
    // come out one less.
    const int64_t value = isWhole ? m_Value->get<int64_t>() : 0;
    if (!isWhole || value < min || value > max)
        Fail(fmt::format("expected a whole number from {} to {}", min, max));
    return value;
}

double JsonValue::AsNumber() const
{
    Expect(isNumber(), "a number");
    return m_Value->get<double>();
}

// The reference points into the shared document, so it lasts only while some JsonValue still holds
// that document.
const std::string& JsonValue::AsString() const
{
    Expect(isString(), "a text");
    return m_Value->get_ref<const std::string&>();
}

std::vector<JsonValue> JsonValue::AsArray() const
{
    Expect(isArray(), "a list");
    std::vector<JsonValue> elements;
    elements.reserve(m_Value->size());
    for (const json& element : *m_Value)
        elements.push_back(Inner(&element));
    return elements;
}

// Sorted by key, not in the order of the text, since the library's json type keeps its objects in
// a sorted map.
std::vector<std::string> JsonValue::keys() const
{
    Expect(isObject(), "an object");
    std::vector<std::string> keys;
    for (const auto& item : m_Value->items())
        keys.push_back(item.key());
    return keys;
}

JsonValue JsonValue::operator[](std::string_view key) const
{
    // Does not throw, so root["a"]["b"] is simply empty if either is missing, and the error comes
    // when it is read.
    if (!isObject())
        return {};
    const auto found = m_Value->find(key);
    return found == m_Value->end() ? JsonValue() : Inner(&*found);
}

std::string JsonValue::ToText() const
{
    return m_Value ? Dump(*m_Value) : "null";
}

void JsonValue::Fail(std::string_view problem) const
{
    std::string path = m_Document ? PathTo(*m_Document, m_Value).value_or("") : "";
    if (path.starts_with('.'))
        path.erase(0, 1);
    throw JsonError(path.empty() ? std::string(problem) : fmt::format("{}: {}", path, problem));
}

JsonValue JsonValue::Inner(const json* value) const
{
    JsonValue inner = *this;
    inner.m_Value = value;
    return inner;
}

void JsonValue::Expect(bool holds, std::string_view what) const
{
    if (!holds)
        Fail(fmt::format("expected {}", what));
}

void JsonWriter::BeginObject()
{
    Raw("{");
    m_NeedsComma = false;
}

void JsonWriter::Key(std::string_view key)
{
    String(key);
    m_Text += ':';
    // The value must follow its colon without a comma. Key a, Integer 1, Key b writes "a":1,"b":
    // where the comma comes from the second Key.
    m_NeedsComma = false;
}

void JsonWriter::EndObject()
{
    // Appended directly, as Raw would put a comma after the last member.
    m_Text += '}';
    m_NeedsComma = true;
}

void JsonWriter::BeginArray()
{
    Raw("[");
    m_NeedsComma = false;
}

void JsonWriter::EndArray()
{
    m_Text += ']';
    m_NeedsComma = true;
}

void JsonWriter::Integer(int64_t value)
{
    Raw(std::to_string(value));
}

void JsonWriter::Number(double value)
{
    // JSON has no infinity or NaN, so these are written as 0 to keep the text readable.
    Raw(std::isfinite(value) ? fmt::format("{}", value) : "0");
}

void JsonWriter::Number(float value)
{
    // Formatted as a float, 0.1f gives 0.1; widened to a double it would give 0.10000000149011612.
    Raw(std::isfinite(value) ? fmt::format("{}", value) : "0");
}

void JsonWriter::String(std::string_view value)
{
    Raw(Dump(value));
}

// Takes text that is already JSON: one whole value, or an opening bracket whose caller then resets
// m_NeedsComma.
void JsonWriter::Raw(std::string_view json)
{
    if (m_NeedsComma)
        m_Text += ',';
    m_Text += json;
    m_NeedsComma = true;
}

} // namespace Velmora
