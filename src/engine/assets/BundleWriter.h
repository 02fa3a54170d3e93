#pragma once

#include "engine/assets/Asset.h"

#include <set>
#include <string_view>

namespace Velmora {

// Builds the file that `AssetBundle` opens: a zip archive whose entries are named "<type>/<asset name>/<file>".
class BundleWriter {
public:
    // The entry that tells a bundle from any other archive, and its text.
    static constexpr const char* FORMAT_ENTRY = "format";
    static constexpr const char* FORMAT = "velmora-bundle 1";

    // Throws if the bundle already has an asset of that name, in any letter case.
    BundleWriter& Add(std::string_view type, std::string_view name, AssetFiles files);
    BundleWriter& AddText(std::string_view name, std::string text);

    std::string Bytes() const;

private:
    AssetFiles m_Entries{{FORMAT_ENTRY, FORMAT}};
    std::set<std::string> m_Keys;
};

} // namespace Velmora
