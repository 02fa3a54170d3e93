#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

enum class JsonRules {
    Lenient, // for what peers and older versions wrote: unknown fields are passed over
    Strict,  // for what authors wrote: an unknown field is a mistake
};

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value in a parsed document, which it keeps alive. The As... readers throw JsonError, naming the place, when the
// value is of another type. Most code wants FromJson of Record.h instead.
class JsonValue {
public:
    JsonValue() = default; // null

    static Result<JsonValue> Parse(std::string_view text, JsonRules rules = JsonRules::Lenient);

    bool isNull() const;
    bool isString() const;
    bool isNumber() const;
    bool isArray() const;
    bool isObject() const;
    bool isStrict() const { return m_Rules == JsonRules::Strict; }

    bool AsBool() const;
    int64_t AsInteger(int64_t min, int64_t max) const;
    double AsNumber() const;
    const std::string& AsString() const;
    std::vector<JsonValue> AsArray() const;
    std::vector<std::string> keys() const; // of an object, sorted

    // A member of an object; null when there is none.
    JsonValue operator[](std::string_view key) const;

    std::string ToText() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    JsonValue Inner(const nlohmann::json* value) const;
    void Expect(bool holds, std::string_view what) const;

    std::shared_ptr<const nlohmann::json> m_Document;
    const nlohmann::json* m_Value = nullptr;
    JsonRules m_Rules = JsonRules::Lenient;
};

// Writes one line of JSON, with members in the order given.
class JsonWriter {
public:
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Integer(int64_t value);
    void Number(double value);
    void Number(float value);
    void String(std::string_view value);
    void Raw(std::string_view json);

    const std::string& text() const { return m_Text; }

private:
    std::string m_Text;
    bool m_NeedsComma = false;
};

} // namespace Velmora
