/*
 * Keeps the decoders by asset type name; constructing an AssetType adds one and FindDecoder looks
 * it up.
 */
#include "engine/assets/AssetType.h"

namespace Velmora {

namespace {

auto& Decoders()
{
    static std::map<std::string, AssetType::Decoder, std::less<>> decoders;
    return decoders;
}

} // namespace

AssetType::AssetType(std::string name, Decoder decoder)
{
    // A name that is already registered keeps its first decoder, since emplace does not replace.
    Decoders().emplace(std::move(name), std::move(decoder));
}

const AssetType::Decoder* AssetType::FindDecoder(std::string_view name)
{
    const auto found = Decoders().find(name);
    return found == Decoders().end() ? nullptr : &found->second;
}

} // namespace Velmora
