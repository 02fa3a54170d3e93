#pragma once

#include "engine/core/Event.h"
#include "engine/device/Device.h"
#include "framework/localization/CsvParser.h"

namespace Velmora {

struct Culture;
struct TextAsset;

// The texts of the current language, by id.
class LocalizationManager {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    // How a language switch reaches the running episode. The application installs both.
    struct StoryHooks {
        std::function<bool()> isDownloadedStoryRunning;
        Callback<const std::string&> setStoryLanguage;
    };

    static inline StoryHooks storyHooks;
    static inline Event<const std::string&> onLanguageChanged;

    static LocalizationManager& Init();

    // The id itself when no table has it.
    static std::string GetLocalizedString(const std::string& id);

    static const std::string& currentLanguage();
    static void setCurrentLanguage(std::string language);
    static const Culture& InferCulture();

    // Both are merged over the main table, now and after every switch: a downloaded episode's texts, and those of the
    // side episodes.
    static void LoadAdditionalLoacalizationFile(std::shared_ptr<TextAsset> file);
    static void LoadAdditionalLocalizationString(std::string text);

    // Empty for a language that the game has no code for.
    static std::string GetISOName(SystemLanguage language);
    static bool IsChineseSystemLanguage();
    // Two characters for each word, always the same ones: for trying a layout before the translation exists.
    static std::string GetRandomChineseCharacters(std::string_view text);

private:
    LocalizationManager();

    void SetStartLanguage();
    void LoadMainTable();
    void LoadStringsFromCSV(const std::shared_ptr<TextAsset>& table, bool clear);
    void LoadStringsFromCSV(std::string_view table, bool clear);

    CsvParser::TextMap m_LocalizedStrings;
    std::string m_CurrentLanguage;
    std::shared_ptr<TextAsset> m_AdditionalLocalizationFile;
    std::string m_AdditionalLocalizationString;
};

} // namespace Velmora
