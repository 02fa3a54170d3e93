/*
 * Looks assets up by name and derives a character's display name and portrait from them, with a
 * fallback where the asset is absent.
 */
#include "story/StoryEditorAssets.h"

#include "engine/gfx/Sprite.h"
#include "presentation/stage/CharacterData.h"

namespace Velmora {

Asset StoryEditorAssets::GetAsset(const std::string& name) const
{
    const auto found = m_Assets.find(name);
    return found == m_Assets.end() ? Asset() : found->second;
}

std::string StoryEditorAssets::StandardNameOf(const std::string& characterName)
{
    // Null if nothing has that name or the asset is not character data.
    const auto character = Instance().GetAsset(characterName).As<CharacterData>();
    return character ? character->standardName : characterName;
}

std::shared_ptr<Texture> StoryEditorAssets::PortraitOf(const std::string& characterName)
{
    const auto character = Instance().GetAsset(characterName).As<CharacterData>();
    // A character without a profile sprite has no portrait either.
    return character && character->profileSprite ? character->profileSprite->texture : nullptr;
}

} // namespace Velmora
