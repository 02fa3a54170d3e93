/*
 * Gathers assets as archive entries and zips them on request, refusing names that would collide or
 * split wrongly when read.
 */
#include "engine/assets/BundleWriter.h"

#include "engine/assets/TextAsset.h"
#include "engine/assets/Zip.h"
#include "engine/core/Strings.h"

#include <fmt/core.h>
#include <stdexcept>

namespace Velmora {

BundleWriter& BundleWriter::Add(std::string_view type, std::string_view name, AssetFiles files)
{
    // Compared without regard to type: a text "Gems" and a sprite "gems" clash.
    if (!m_Keys.insert(Strings::ToLowerAscii(name)).second)
        throw std::invalid_argument(fmt::format("the bundle already has an asset named {}", name));
    for (auto& [file, bytes] : files) {
        // AssetBundle takes the file name from after the last slash, so one in here would move
        // part of it into the asset's name.
        if (file.find('/') != std::string::npos)
            throw std::invalid_argument(fmt::format("{} in the asset {} is not a plain file name", file, name));
        m_Entries.emplace(fmt::format("{}/{}/{}", type, name, file), std::move(bytes));
    }
    return *this;
}

BundleWriter& BundleWriter::AddText(std::string_view name, std::string text)
{
    return Add(TextAsset::TYPE, name, {{TextAsset::FILE, std::move(text)}});
}

std::string BundleWriter::Bytes() const
{
    return Zip(m_Entries);
}

} // namespace Velmora
