#pragma once

#include "framework/settings/CustomProjectSettings.h"
#include "tools/pack/Packer.h"

namespace Velmora {

// Makes the accessors of a settings class answer from the sources that are being packed, not from an earlier output.
template <class T>
void UseAuthoredSettings(const Packer& packer)
{
    const std::filesystem::path file = packer.source() / "settings" / (TypeName<T>() + ".json");
    T::Use(std::filesystem::exists(file) ? ParseSource<T>(ReadSource(file)) : T());
}

} // namespace Velmora
