#pragma once

#include "engine/assets/Asset.h"
#include "framework/Singleton.h"

namespace Velmora {

class Texture;
struct CharacterData;

// The assets that an editor has at hand, for the summaries and the thumbnails of commands.
class StoryEditorAssets : public Singleton<StoryEditorAssets> {
public:
    void AddAsset(std::string name, Asset asset) { m_Assets.emplace(std::move(name), std::move(asset)); }
    // The first that was added under that name, or none.
    Asset GetAsset(const std::string& name) const;
    void Clear() { m_Assets.clear(); }

    // Of a character. One that is not at hand goes by the name of its asset, and has no picture.
    static std::string StandardNameOf(const std::string& characterName);
    static std::shared_ptr<Texture> PortraitOf(const std::string& characterName);

private:
    std::map<std::string, Asset> m_Assets;
};

} // namespace Velmora
