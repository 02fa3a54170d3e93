#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <limits>
#include <map>

// Lists a record's fields once, in wire order; put it in the public section, after the fields or before them.
// A field's key is its name, with "m_Name" written as "name".
#define RECORD(...)                                                                                                    \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visit)                                                                                   \
    {                                                                                                                  \
        VISIT_RECORD_FIELDS(__VA_ARGS__)                                                                               \
    }

// The same for a record whose base class has fields of its own, which come first.
#define DERIVED_RECORD(Base, ...)                                                                                      \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visit)                                                                                   \
    {                                                                                                                  \
        Base::VisitFields(visit);                                                                                      \
        VISIT_RECORD_FIELDS(__VA_ARGS__)                                                                               \
    }

#define VISIT_RECORD_FIELDS(...)                                                                                       \
    static const std::vector<std::string> KEYS = ::Velmora::FieldKeys(#__VA_ARGS__);                                   \
    ::Velmora::VisitEach(visit, KEYS __VA_OPT__(, ) __VA_ARGS__);

// A field may be a bool, a number, a string, an enumeration, a Vec2/3/4 ([x, y]), a Color ("#rrggbb"), a JsonValue,
// a record, or an optional, vector, array or string-keyed map of those. Any other type joins by overloading ReadJson
// and WriteJson. Reading leaves a field as it is when its key is missing or null.
namespace Velmora {

std::vector<std::string> FieldKeys(std::string_view fieldList);

template <class Visitor, class... Fields>
void VisitEach(Visitor& visit, const std::vector<std::string>& keys, Fields&... fields)
{
    [[maybe_unused]] auto key = keys.begin();
    (visit(*key++, fields), ...);
}

struct RecordReader;

template <class T>
concept Record = requires(T& record, RecordReader& reader) { record.VisitFields(reader); };

void ReadJson(const JsonValue& json, bool& value);
void ReadJson(const JsonValue& json, float& value);
void ReadJson(const JsonValue& json, double& value);
void ReadJson(const JsonValue& json, std::string& value);
void ReadJson(const JsonValue& json, Color& value);
void ReadJson(const JsonValue& json, JsonValue& value);

void WriteJson(JsonWriter& writer, const std::string& value);
void WriteJson(JsonWriter& writer, const Color& value);
void WriteJson(JsonWriter& writer, const JsonValue& value);

template <std::integral Integer>
void ReadJson(const JsonValue& json, Integer& value)
{
    using Limits = std::numeric_limits<Integer>;
    constexpr auto MAX = static_cast<int64_t>(std::min<uint64_t>(Limits::max(), INT64_MAX));
    value = static_cast<Integer>(json.AsInteger(Limits::min(), MAX));
}

template <class Number>
    requires std::is_arithmetic_v<Number>
void WriteJson(JsonWriter& writer, Number value)
{
    if constexpr (std::is_same_v<Number, bool>)
        writer.Bool(value);
    else if constexpr (std::is_integral_v<Number>)
        writer.Integer(static_cast<int64_t>(value));
    else
        writer.Number(value);
}

// Says which names would have been understood.
std::string UnknownValueMessage(std::string_view value, const std::vector<std::string>& names);

// Enumerations are written as numbers. One with ENUM_NAMES is also read by name.
template <class Enum>
    requires std::is_enum_v<Enum>
void ReadJson(const JsonValue& json, Enum& value)
{
    if constexpr (NamedEnum<Enum>) {
        if (json.isString()) {
            const std::optional<Enum> member = ParseEnum<Enum>(json.AsString());
            if (!member)
                json.Fail(UnknownValueMessage(json.AsString(), TableOfEnum(Enum()).names));
            value = *member;
            return;
        }
    }
    std::underlying_type_t<Enum> number{};
    ReadJson(json, number);
    value = static_cast<Enum>(number);
}

template <class Enum>
    requires std::is_enum_v<Enum>
void WriteJson(JsonWriter& writer, Enum value)
{
    writer.Integer(static_cast<int64_t>(value));
}

std::vector<JsonValue> ElementsOf(const JsonValue& json, size_t expectedCount);

template <glm::length_t SIZE>
void ReadJson(const JsonValue& json, glm::vec<SIZE, float>& value)
{
    glm::length_t axis = 0;
    for (const JsonValue& element : ElementsOf(json, SIZE))
        ReadJson(element, value[axis++]);
}

template <glm::length_t SIZE>
void WriteJson(JsonWriter& writer, const glm::vec<SIZE, float>& value)
{
    writer.BeginArray();
    for (glm::length_t axis = 0; axis < SIZE; ++axis)
        writer.Number(value[axis]);
    writer.EndArray();
}

template <class T>
void ReadJson(const JsonValue& json, std::optional<T>& value)
{
    if (json.isNull())
        value.reset();
    else
        ReadJson(json, value.emplace());
}

template <class T>
void WriteJson(JsonWriter& writer, const std::optional<T>& value)
{
    if (value)
        WriteJson(writer, *value);
    else
        writer.Raw("null");
}

template <class T>
void ReadJson(const JsonValue& json, std::vector<T>& values)
{
    values.clear();
    for (const JsonValue& element : json.AsArray()) {
        T value{};
        if (!element.isNull())
            ReadJson(element, value);
        values.push_back(std::move(value));
    }
}

template <class T, size_t SIZE>
void ReadJson(const JsonValue& json, std::array<T, SIZE>& values)
{
    auto value = values.begin();
    for (const JsonValue& element : ElementsOf(json, SIZE))
        ReadJson(element, *value++);
}

template <class List>
    requires(std::ranges::random_access_range<List> && !std::convertible_to<List, std::string_view>)
void WriteJson(JsonWriter& writer, const List& values)
{
    writer.BeginArray();
    for (const auto& value : values)
        WriteJson(writer, value);
    writer.EndArray();
}

template <class T, class Compare>
void ReadJson(const JsonValue& json, std::map<std::string, T, Compare>& values)
{
    values.clear();
    for (const std::string& key : json.keys())
        ReadJson(json[key], values[key]);
}

template <class T, class Compare>
void WriteJson(JsonWriter& writer, const std::map<std::string, T, Compare>& values)
{
    writer.BeginObject();
    for (const auto& [key, value] : values) {
        writer.Key(key);
        WriteJson(writer, value);
    }
    writer.EndObject();
}

struct RecordReader {
    explicit RecordReader(const JsonValue& object);

    template <class Field>
    void operator()(std::string_view key, Field& field)
    {
        if (const JsonValue value = Take(key); !value.isNull())
            ReadJson(value, field);
    }

    // A member that the caller reads itself, and that is therefore not unknown.
    JsonValue Take(std::string_view key);
    // Under the strict rules, throws if the object has a member that nobody asked for.
    void Finish() const;

private:
    JsonValue m_Object;
    std::vector<std::string> m_Unread;
    std::vector<std::string> m_Known; // in the order asked, for telling an author what would have been read
};

struct RecordWriter {
    JsonWriter& writer;

    template <class Field>
    void operator()(std::string_view key, const Field& field)
    {
        writer.Key(key);
        WriteJson(writer, field);
    }
};

template <Record T>
void ReadJson(const JsonValue& json, T& record)
{
    RecordReader reader(json);
    record.VisitFields(reader);
    reader.Finish();
}

template <Record T>
void WriteJson(JsonWriter& writer, const T& record)
{
    RecordWriter fields{writer};
    writer.BeginObject();
    const_cast<T&>(record).VisitFields(fields); // the one field list serves both ways; writing changes nothing
    writer.EndObject();
}

template <class T>
std::string ToJson(const T& value)
{
    JsonWriter writer;
    WriteJson(writer, value);
    return writer.text();
}

template <class T>
Result<T> FromJson(const JsonValue& json)
{
    try {
        T value{};
        ReadJson(json, value);
        return value;
    } catch (const JsonError& error) {
        return Failure{error.what()};
    }
}

template <class T>
Result<T> FromJson(std::string_view text, JsonRules rules = JsonRules::Lenient)
{
    const Result<JsonValue> json = JsonValue::Parse(text, rules);
    if (!json)
        return Failure{json.error()};
    return FromJson<T>(*json);
}

} // namespace Velmora
