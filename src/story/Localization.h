#pragma once

#include "engine/core/Component.h"

#include <map>
#include <unordered_map>

namespace Velmora {

class Command;
class Story;
struct TextAsset;

// Gives an episode's lines and answers the texts of a language, from the episode's own table.
class Localization : public Component {
public:
    struct TextItem {
        std::string standardText;
        std::map<std::string, std::string> localizedStrings; // by language code
    };
    using TextItems = std::map<std::string, TextItem>;

    void Initalize(Story& story, std::shared_ptr<TextAsset> table);

    // The line and the answers that are on screen change at once.
    virtual void SetActiveLanguage(const std::string& languageCode, bool forceUpdateSceneText = false);
    // False when no command has that id.
    virtual bool PopulateTextProperty(const std::string& stringId, const std::string& text);
    void CacheLocalizeableObjects(const SceneObject& root);

    // For the tools that edit episodes (LocalizationExchange.cpp).

    std::string notificationText; // how the last export or import went

    // A document of every text, each under a line of "#" and its id.
    virtual std::string GetStandardText();
    virtual void SetStandardText(const std::string& document);
    static TextItems FindTextItems();
    // A row with a command's id that is not among the items is taken only if changedIds tells its new id.
    static void AddCSVDataItems(TextItems& items, std::string_view csvData,
                                const std::map<std::string, std::string>* changedIds = nullptr);

private:
    std::unordered_map<std::string, Ref<Command>> m_LocalizeableObjects;
    std::shared_ptr<TextAsset> m_LocalizationFile;
    Ref<Story> m_Story;
};

} // namespace Velmora
