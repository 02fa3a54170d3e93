/*
 * Checks which of several live texts is picked while the language is zh-Hans, both by the
 * converter and by ConvertZEMLocalization, with a downloaded table on hand for texts named by an
 * id.
 */
#include "tests/support/ServicesTest.h"

#include "framework/localization/LocalizationManager.h"
#include "online/OnlineManager.h"
#include "online/records/ZEMLiveLocalizedText.h"

namespace Velmora {
namespace {

using ServerTexts = ServicesTest;

TEST_F(ServerTexts, TheCurrentLanguageIsPickedUnlessAnIdNamesATextOfTheTables)
{
    ASSERT_TRUE(Files::Write(m_ServerFolder.path() / "download/side_episodes_meta.csv",
                             "Key|en|fr|es|zh-Hans\nRegatta|The Regatta|La régate|La regata|赛船会\n"));
    OnlineManager::Instance().GetLocalization(m_Url + "content/", nullptr, [] { FAIL(); });
    Settle();
    LocalizationManager::setCurrentLanguage("zh-Hans");

    // In the second row the id wins over the zh-cn text beside it, and its text comes from the
    // zh-Hans column of the table. The last row has no Chinese text, so ConvertZEMLocalization
    // returns the default it was given.
    const struct {
        std::vector<ZEMLiveLocalizedText> texts;
        const char* selected;
        const char* ofAnOffer;
    } cases[] = {
        {{{"EN", "Hello"}, {"zh-CN", "你好"}}, "你好", "你好"},
        {{{"zh-cn", "你好"}, {"_id", "Regatta"}}, "赛船会", "赛船会"},
        {{{"zh-cn", "你好"}, {"_id", ""}}, "你好", ""},
        {{{"en", "Hello"}}, "", "default"},
    };
    ZEMLiveLocaliziedTextConverter converter;
    for (const auto& [texts, selected, ofAnOffer] : cases) {
        converter.PopulateEntries(texts);
        EXPECT_EQ(converter.GetSelectedTextLocalization(), selected);
        EXPECT_EQ(ConvertZEMLocalization(texts, "default"), ofAnOffer);
    }
}

} // namespace
} // namespace Velmora
