#include "framework/localization/LocalizationManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/device/Preferences.h"
#include "engine/text/Culture.h"
#include "framework/settings/LeToolSettings.h"

#include <random>

namespace Velmora {
namespace {

constexpr const char* LANGUAGE_KEY = "lang";

const Culture& CultureOf(std::string_view language)
{
    constexpr std::pair<std::string_view, std::string_view> CULTURES[] = {
        {"en", "en-US"}, {"es", "es-ES"}, {"fr", "fr-FR"}, {"zh-Hans", "zh-CN"}};
    for (const auto& [code, culture] : CULTURES) {
        if (code == language)
            return Culture::Get(culture);
    }
    return Culture::Invariant();
}

} // namespace

LocalizationManager::LocalizationManager()
{
    SetStartLanguage();
    LoadMainTable();
}

LocalizationManager& LocalizationManager::Init()
{
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::SetStartLanguage()
{
    if (Preferences::HasKey(LANGUAGE_KEY)) {
        m_CurrentLanguage = Preferences::GetString(LANGUAGE_KEY);
        return;
    }
    const std::string system = GetISOName(Device::systemLanguage());
    m_CurrentLanguage = LeToolSettings::IsLanguageSupported(system) ? system : DEFAULT_LANGUAGE;
}

std::string LocalizationManager::GetLocalizedString(const std::string& id)
{
    const CsvParser::TextMap& texts = Init().m_LocalizedStrings;
    const auto found = texts.find(id);
    return found == texts.end() ? id : found->second;
}

const std::string& LocalizationManager::currentLanguage()
{
    return Init().m_CurrentLanguage;
}

void LocalizationManager::setCurrentLanguage(std::string language)
{
    LocalizationManager& self = Init();
    if (language == self.m_CurrentLanguage)
        return;
    self.m_CurrentLanguage = language;

    self.LoadMainTable();
    if (storyHooks.isDownloadedStoryRunning && storyHooks.isDownloadedStoryRunning())
        self.LoadStringsFromCSV(self.m_AdditionalLocalizationFile, false);
    storyHooks.setStoryLanguage(language);
    self.LoadStringsFromCSV(self.m_AdditionalLocalizationString, false);

    onLanguageChanged(language);
    Preferences::SetString(LANGUAGE_KEY, language);
    Preferences::Save();
}

const Culture& LocalizationManager::InferCulture()
{
    return CultureOf(currentLanguage());
}

void LocalizationManager::LoadAdditionalLoacalizationFile(std::shared_ptr<TextAsset> file)
{
    Init().LoadStringsFromCSV(file, false);
    Init().m_AdditionalLocalizationFile = std::move(file);
}

void LocalizationManager::LoadAdditionalLocalizationString(std::string text)
{
    Init().LoadStringsFromCSV(text, false);
    Init().m_AdditionalLocalizationString = std::move(text);
}

void LocalizationManager::LoadMainTable()
{
    Culture::SetCurrent(CultureOf(m_CurrentLanguage));
    LoadStringsFromCSV(LeToolSettings::localizationFile(), true);
}

void LocalizationManager::LoadStringsFromCSV(const std::shared_ptr<TextAsset>& table, bool clear)
{
    LoadStringsFromCSV(table ? std::string_view(table->text) : "", clear);
}

void LocalizationManager::LoadStringsFromCSV(std::string_view table, bool clear)
{
    CsvParser::ParseLocalizationCSV(table, m_CurrentLanguage, m_LocalizedStrings, clear);
}

std::string LocalizationManager::GetISOName(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::English: return "en";
    case SystemLanguage::French: return "fr";
    case SystemLanguage::Spanish: return "es";
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return "zh-Hans";
    default: return "";
    }
}

bool LocalizationManager::IsChineseSystemLanguage()
{
    return Device::systemLanguage() == SystemLanguage::ChineseSimplified;
}

std::string LocalizationManager::GetRandomChineseCharacters(std::string_view text)
{
    constexpr uint32_t FIRST_IDEOGRAPH = 0x4E00;
    constexpr uint32_t LAST_IDEOGRAPH = 0x9FFE;

    std::string characters;
    for (const std::string& word : Strings::Split(text, ' ')) {
        std::minstd_rand generator(std::hash<std::string>()(word));
        std::uniform_int_distribution ideograph(FIRST_IDEOGRAPH, LAST_IDEOGRAPH);
        Utf8::Append(characters, ideograph(generator));
        Utf8::Append(characters, ideograph(generator));
    }
    return characters;
}

} // namespace Velmora
