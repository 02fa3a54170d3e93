#pragma once

#include "framework/Singleton.h"

namespace Velmora {

class Node;
class Story;

class Texture;
struct BackgroundData;
struct CharacterData;
struct EpisodeInfo;
struct StoryAssetsInfo;
struct StoryObject;

// Knows what an episode needs and where it comes from, and loads it through the LoadManager under fixed keys.
// Each kind of content has a busy flag to wait on; a getter gives null for what is missing.
class AssetManager : public Singleton<AssetManager> {
public:
    static constexpr const char* ACTIVE_STORY_INFO = "ActiveStoryInfo";
    static constexpr const char* ACTIVE_STORY_OBJECT = "ActiveStoryObject";
    static constexpr const char* ACTIVE_BG_DATA = "ActiveBgData";
    static constexpr const char* ACTIVE_BG_THUMBNAIL = "ActiveBgThumbnailTexture";
    static constexpr const char* BACKGROUND_RENDER_TEXTURE = "BackgroundRenderTexture";

    static inline bool s_UseSimplifiedBlurEffect = false;

    // What is still loaded of an earlier episode stays in place of these two, so unload it first.
    void LoadStoryAssetInfo(const EpisodeInfo& episode, bool isInDlc);
    bool isLoadingStoryInfo() const { return m_IsLoadingStoryInfo; }
    std::shared_ptr<StoryAssetsInfo> activeStoryInfo() const;
    void UnloadStoryAssetInfo();

    void LoadStoryObject(const EpisodeInfo& episode, bool isInDlc);
    bool isLoadingStoryObject() const { return m_IsLoadingStoryObject; }
    std::shared_ptr<StoryObject> activeStoryObject() const;
    void UnloadStoryObject();

    // Replaces the background that is loaded.
    void LoadBackground(const std::string& name, bool isInDlc);
    // False for a downloaded one that the content server did not have. Loading it keeps the background shown.
    static bool HasBackground(const std::string& name, bool isInDlc);
    bool isLoadingBackground() const { return m_BackgroundRequestCount > 0; }
    std::shared_ptr<BackgroundData> activeBgData() const;
    std::shared_ptr<Texture> activeBgThumbnailTexture() const;
    void UnloadBackground();

    void LoadBackgroundRenderTexture();

    // Loads the characters of a block from that command on, puts them on the stage, and then loads those of the
    // blocks that can follow. Requests are served in turn, and each takes two frames at least.
    void LoadCharacters(const Story& story, const Node& node, int commandIndex,
                        const std::vector<std::string>& extraNames = {});
    bool isLoadingCharacters() const { return m_CharaRequestCount != 0; }
    static std::vector<std::string> FindNodeCharacterDependencies(const Node& node, int commandIndex);

    void LoadCharacter(const std::string& name, bool isInDlc);
    std::shared_ptr<CharacterData> GetCharacter(const std::string& name) const;
    std::vector<std::shared_ptr<CharacterData>> loadedCharacters() const;
    void UnloadCharacters();
    void UnloadCharacter(std::string name);

private:
    struct CharacterList {
        std::vector<std::string> names;
        std::vector<std::string> downloaded;
    };

    Routine LoadEpisodeAsset(std::string key, std::string bundleName, std::string suffix, bool isInDlc,
                             bool AssetManager::*isLoading);
    Routine ReplaceBackground(std::string name, bool isInDlc, RoutineHandle previous);
    Routine ServeCharacterRequest(uint16_t ticket, CharacterList current, CharacterList next);
    Routine LoadInTurn(CharacterList list);
    Routine LoadOneCharacter(std::string name, bool isInDlc);

    bool m_IsLoadingStoryInfo = false;
    bool m_IsLoadingStoryObject = false;
    int m_BackgroundRequestCount = 0;
    RoutineHandle m_LastBackgroundRequest;

    uint16_t m_CharaRequestCount = 0;     // the next ticket
    uint16_t m_CurrentCharaRequestId = 0; // the ticket being served
    bool m_IsLoadingCharacter = false;
    std::vector<std::string> m_LoadedCharacterNames; // also those that turned out to be missing
};

} // namespace Velmora
