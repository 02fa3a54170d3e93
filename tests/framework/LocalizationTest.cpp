/*
 * Follows localized text from parsing pipe-separated tables, through the choice of a language, to
 * labels that change while shown and to number formatting. The parser is tested on its own,
 * without the engine fixture. Tests that depend on a language set the device's language or the
 * stored preference before they ask for any text.
 */
#include "engine/device/Preferences.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/localization/UITextUtils.h"
#include "framework/theme/Theme.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using Localizing = EngineTest;

TEST(TextTable, GivesOneLanguageColumn)
{
    struct Case {
        const char* table;
        const char* language;
        CsvParser::TextMap expected;
    };
    // Quotes are ordinary characters, and of the written escapes \n becomes a line break while \t
    // stays as it is. Blank lines and rows too short to reach the column are skipped, and the
    // later of two equal keys wins. The key column itself does not count as a language. A lone
    // carriage return belongs to the text; only one before a line feed is dropped.
    const Case cases[] = {
        {"Key|en|fr\nA|x|y\r\n\nB|\"q\"|one\\ntwo\\t\n", "fr", {{"A", "y"}, {"B", "one\ntwo\\t"}}},
        {"Key|en|fr\nA|x|y\n", "es", {}},
        {"Key|en|fr\nA|x|y\n", "Key", {}},
        {"Key|en|fr\nShort|x\nA|x|old\nA|x|new\n", "fr", {{"A", "new"}}},
        {"Key|en|fr\nA|x|no line end", "fr", {{"A", "no line end"}}},
        {"Key|en\nA|lone\rreturn\n", "en", {{"A", "lone\rreturn"}}},
        {"", "en", {}},
    };
    for (const Case& test : cases) {
        // The stale entry must disappear in each case, including those where the table is empty or
        // lacks the language.
        CsvParser::TextMap map{{"Stale", "text"}};
        CsvParser::ParseLocalizationCSV(test.table, test.language, map, true);
        EXPECT_EQ(map, test.expected) << test.table;
    }
    // A trailing separator still makes an empty last cell, so "c|" has two cells and "|" is two
    // empty ones, whereas a blank line makes no row at all.
    EXPECT_THAT(CsvParser::Parse("a|b\r\n\r\nc|\n|\n\"d"),
                ElementsAre(ElementsAre("a", "b"), ElementsAre("c", ""), ElementsAre("", ""), ElementsAre("\"d")));
}

TEST_F(Localizing, StartsInTheDevicesLanguageWithoutStoringIt)
{
    // A regional code without its own table falls back to a related language, and merely asking
    // for it must not write the preference.
    m_Device->language = "zh_TW";
    EXPECT_EQ(LocalizationManager::currentLanguage(), "zh-Hans");
    EXPECT_FALSE(Preferences::HasKey("lang"));
}

TEST_F(Localizing, StoredLanguageWins)
{
    m_Device->language = "fr_FR";
    Preferences::SetString("lang", "es");
    EXPECT_EQ(LocaleCommons::YES.localized(), "Sí");
}

TEST_F(Localizing, SwitchRetextsListenersAndKeepsAdditionalTables)
{
    // German is not on offer, so the texts start in English.
    m_Device->language = "de_DE";
    LocalizationManager::LoadAdditionalLocalizationString("Key|en|fr\nPopup.Btn.No|Nope|Nenni\n");
    // Dates come in day first: 5 November is turned round to 11/5/2018 for English and left alone
    // for French. An empty date gives an empty text.
    UITextUtils::getReleaseDates = [] { return UITextUtils::ReleaseDates{"05/11/2018", ""}; };
    SceneObject& root = SceneObject::Create("Root");
    const auto following = theme::Label(root, "Following", LocaleCommons::NO, theme::BODY);
    const auto deaf = theme::Label(root, "Deaf", LocaleCommons::NO, theme::BODY);
    deaf->GetComponent<UITextLocalizer>()->setListenLanguageChangeEvent(false);
    EXPECT_THAT(UITextUtils::GetEpisodeAvailability(), testing::HasSubstr("11/5/2018"));

    LocalizationManager::setCurrentLanguage("fr");
    EXPECT_EQ(following->text(), "Nenni");
    EXPECT_EQ(deaf->text(), "Nope");
    EXPECT_THAT(UITextUtils::GetEpisodeAvailability(), testing::HasSubstr("05/11/2018"));
    EXPECT_EQ(UITextUtils::GetSideEpisodeAvailability(), "");
    // Unloading first makes the next read come from storage, which shows that the switch was
    // saved.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetString("lang"), "fr");
}

TEST_F(Localizing, BrokenFormatIsShownAsItStands)
{
    // Without arguments a text is returned unformatted; with 7, {0:00} pads to 07. The broken
    // pattern comes back raw and causes the one warning, so an unknown key, which is returned as
    // its own text, causes none.
    LocalizationManager::LoadAdditionalLocalizationString("Key|en\nBroken|{0} of {\nFine|{0:00}\n");
    EXPECT_EQ(Localize("Fine"), "{0:00}");
    EXPECT_EQ(Localize("Fine", 7), "07");
    EXPECT_EQ(Localize("Unknown.Id"), "Unknown.Id");
    EXPECT_EQ(Localize("Broken", 7), "{0} of {");
    EXPECT_EQ(TakeLog(Log::Level::Warning).size(), 1u);
}

} // namespace
} // namespace Velmora
