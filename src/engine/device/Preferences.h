#pragma once

#include <string>
#include <string_view>

// Small values kept on the device, in one file of the data folder that is read on first use.
// A key holds one value; read as another type, it gives the fallback.
namespace Velmora::Preferences {

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

// Writes the file if anything has changed. The engine also does so when the application pauses or quits.
void Save();

// Forgets what is in memory, saved or not, as a new start of the application does.
void Unload();

} // namespace Velmora::Preferences
