/*
 * Keeps ints, floats and strings in three tables in memory, loaded from one JSON file when
 * Values() is first called. Setters and DeleteKey change only memory and mark s_Changed; Save
 * writes the whole store when that mark is set. Unload drops both the store and the mark, so the
 * next access reads the file again.
 */
#include "engine/device/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/device/Folders.h"

namespace Velmora::Preferences {
namespace {

// With std::less<>, find and contains take a string_view without building a string.
template <class T>
using Table = std::map<std::string, T, std::less<>>;

struct Store {
    Table<int> ints;
    Table<float> floats;
    Table<std::string> strings;

    RECORD(ints, floats, strings)
};

std::optional<Store> s_Store;
bool s_Changed = false;

Path File()
{
    return Folders::data() / "Preferences.json";
}

Store Load()
{
    if (!Files::Exists(File()))
        return {};
    if (const Result<std::string> text = Files::Read(File())) {
        if (Result<Store> stored = FromJson<Store>(*text))
            return *std::move(stored);
    }
    // Reached only when the file exists but could not be read or parsed; the store then starts out
    // empty.
    Files::SetAside(File());
    return {};
}

Store& Values()
{
    if (!s_Store)
        s_Store = Load();
    return *s_Store;
}

template <class T>
T Get(const Table<T>& table, std::string_view key, T fallback)
{
    const auto found = table.find(key);
    return found == table.end() ? fallback : found->second;
}

template <class T>
void Set(Table<T>& table, std::string_view key, T value)
{
    // Setting an equal value again leaves s_Changed alone, so it causes no write at the next Save.
    if (const auto found = table.find(key); found != table.end() && found->second == value)
        return;
    // Clears the key from all three tables: a key that held an int and is now set as a string must
    // no longer answer GetInt with the old number. It also makes room for emplace, which does not
    // replace an entry.
    DeleteKey(key);
    table.emplace(key, std::move(value));
    s_Changed = true;
}

} // namespace

bool HasKey(std::string_view key)
{
    return Values().ints.contains(key) || Values().floats.contains(key) || Values().strings.contains(key);
}

void DeleteKey(std::string_view key)
{
    const std::string name(key);
    // The three counts are added before the comparison, and |= keeps an earlier change marked when
    // this key was absent.
    s_Changed |= Values().ints.erase(name) + Values().floats.erase(name) + Values().strings.erase(name) > 0;
}

int GetInt(std::string_view key, int fallback)
{
    return Get(Values().ints, key, fallback);
}

float GetFloat(std::string_view key, float fallback)
{
    return Get(Values().floats, key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    return Get(Values().strings, key, std::string(fallback));
}

void SetInt(std::string_view key, int value)
{
    Set(Values().ints, key, value);
}

void SetFloat(std::string_view key, float value)
{
    Set(Values().floats, key, value);
}

void SetString(std::string_view key, std::string_view value)
{
    Set(Values().strings, key, std::string(value));
}

void Save()
{
    if (!s_Changed)
        return;
    // The mark goes only after a good write, so a failed one is tried again at the next Save.
    if (const Result<> written = Files::Write(File(), ToJson(Values())))
        s_Changed = false;
    else
        Log::Error("{}", written.error());
}

void Unload()
{
    s_Store.reset();
    s_Changed = false;
}

} // namespace Velmora::Preferences
