#pragma once

#include "content/LoadManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Folders.h"
#include "engine/gfx/Camera.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {

// An initialised stage in front of a camera of its own.
inline CharacterManager& MakeStage()
{
    auto& camera = SceneObject::Create("StageCamera").AddComponent<Camera>();
    auto& stage = SceneObject::Create("Stage").AddComponent<CharacterManager>(camera);
    stage.Initialize();
    return stage;
}

inline std::shared_ptr<CharacterData> LoadShippedCharacter(std::string_view name)
{
    const auto bundle = AssetBundle::OpenFile(LoadManager::embeddedBundlesPath() + "embedded");
    return (*bundle)->LoadAsset<CharacterData>(name);
}

// Also one that the game downloads.
inline std::shared_ptr<CharacterData> LoadPackedCharacter(std::string_view name)
{
    if (auto shipped = LoadShippedCharacter(name))
        return shipped;
    const auto bundle = AssetBundle::OpenFile((Folders::content() / "download" / "dlc_characters").string());
    return bundle ? (*bundle)->LoadAsset<CharacterData>(name) : nullptr;
}

// Creates a character on the active stage that has this name and otherwise the given data.
inline Ref<Character> Cast(const std::string& name, CharacterData data)
{
    data.name = name;
    LoadManager::Instance().SetAsset(name, std::make_shared<CharacterData>(std::move(data)));
    CharacterManager::active()->CreateCharacter(name);
    return CharacterManager::active()->GetCharacterInstance(name);
}

} // namespace Velmora
