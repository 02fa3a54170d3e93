#pragma once

#include "engine/core/Record.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Velmora {

// A fault in the sources, worded for their author. Thrown in a queued task, it is reported with that task's file.
struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These throw `PackError`.
std::string ReadSource(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// Reads an authored record, in which an unknown field is a mistake.
template <class T>
T ParseSource(std::string_view text)
{
    Result<T> record = FromJson<T>(text, JsonRules::Strict);
    if (!record)
        throw PackError(record.error());
    return std::move(*record);
}

// The name of the asset that a source gives: its path below `folder`, less the extension.
std::string AssetNameOf(const std::filesystem::path& file, const std::filesystem::path& folder);

} // namespace Velmora
