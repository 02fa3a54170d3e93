/*
 * Runs the packer over a small set of sources and checks the output as a whole: what the
 * application can load, which files are made again, and what happens when a source is faulty. The
 * fixture's constructor writes sources that pack, and each test adds, changes or deletes files
 * before it calls Pack again. OutputHashes takes a picture of the output folder, which shows that
 * two packs are alike or that a failed one changed nothing. The last test needs no files and asks
 * TextTable directly about French spacing.
 */
#include "engine/assets/AppResources.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Strings.h"
#include "engine/device/Folders.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "tests/support/PackTest.h"
#include "tools/pack/TextTable.h"

namespace Velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string HEADER = "Key|en|fr|es|zh-Hans\n";

class PackerTest : public PackTest {
protected:
    // The two tables differ on purpose in their form: Home.csv ends its row with a carriage return
    // and a line feed, while Store.csv has no line end after its row and no French text.
    PackerTest()
    {
        Author("ui/store/gem.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
            <rect width="4" height="4" fill="#ff0000" opacity="0.5"/></svg>)");
        Author("settings/Devices/Low.json", R"({"fast": false})");
        Author("text/Home.csv", HEADER + "Play|Play|Jouer|Jugar|开始\r\n");
        Author("text/Store.csv", HEADER + "Buy|Buy||Comprar|购买");
        Author("server/gamedb.json", "{}");
    }

    std::map<Path, std::string> OutputHashes() const
    {
        // The paths are relative to m_Out, so the hashes of two different output folders can be
        // compared.
        std::map<Path, std::string> hashes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Out)) {
            if (entry.is_regular_file())
                hashes[entry.path().lexically_relative(m_Out)] = Hash128::Compute(*Files::Read(entry)).ToString();
        }
        return hashes;
    }
};

TEST_F(PackerTest, SourcesBecomeTheApplicationsResources)
{
    ASSERT_TRUE(Pack()) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr("Store.csv: warning: line 2: Buy has no fr text"));
    EXPECT_EQ(*Files::Read(m_Out / "server/gamedb.json"), "{}");

    // From here on AppResources reads the packed output. Resources go by their path without the
    // top folder and the extension, so ui/store/gem.svg is store/gem.
    Folders::UseContentFolder(m_Out);
    // The tables are joined under one header with plain line feeds, and the empty French cell
    // takes the English text.
    EXPECT_EQ(AppResources::Text("Localization")->text,
              HEADER + "Play|Play|Jouer|Jugar|开始\nBuy|Buy|Buy|Comprar|购买\n");
    EXPECT_EQ(AppResources::Text("Devices/Low")->text, R"({"fast": false})");
    // The name exists, but as a sprite, and asking for it as text must give null.
    EXPECT_FALSE(AppResources::Text("store/gem"));

    const auto sprite = AppResources::Sprite("store/gem");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite, AppResources::Sprite("store/gem"));
    const Pixels pixels = sprite->texture->Read();
    EXPECT_EQ(pixels.width, 8);
    // Red stays at full strength beside an alpha of about 0.5 × 255 = 128, so the colour is not
    // multiplied by the alpha. Column 6 lies right of the 4 pixels that are painted.
    EXPECT_GE(pixels.At(1, 1).r, 254);
    EXPECT_NEAR(pixels.At(1, 1).a, 128, 1);
    EXPECT_EQ(pixels.At(6, 1).a, 0);
}

TEST_F(PackerTest, ItsCopyOfATextTableIsValidatedAndRepaired)
{
    // Two things differ here: the French text has no ";" where the English has one, which is only
    // reported, and {firstname} is spelt in lower case, which is put right in the packed copy. The
    // writer's own file must stay as it is.
    const std::string source = HEADER + "Hi|Hi {firstname};Bye|Salut|Hola;Adiós|你好；再见\n";
    Author("text/Home.csv", source);
    ASSERT_TRUE(Pack()) << m_Report;
    // Once for the row, by the writer's file and line, naming each language that differs.
    const std::string mismatch = R"(text/Home.csv: warning: line 2: the fr text of Hi has another number of ";" than )"
                                 R"(the English one, which has 1)";
    EXPECT_THAT(m_Report, HasSubstr(mismatch));
    EXPECT_EQ(Strings::Split(m_Report, '\n').size(),
              Strings::Split(Strings::Replace(m_Report, mismatch, ""), '\n').size());
    EXPECT_THAT(m_Report, Not(HasSubstr("as packed")));
    EXPECT_EQ(*Files::Read(m_Source / "text/Home.csv"), source);

    Folders::UseContentFolder(m_Out);
    EXPECT_THAT(AppResources::Text("Localization")->text, HasSubstr("Hi {firstName};Bye"));
}

TEST_F(PackerTest, TheManifestHasTheHashOfEachDownloadableFile)
{
    ASSERT_TRUE(Pack()) << m_Report;
    const auto manifest = Open("download/Android")->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    EXPECT_THAT(manifest->GetAllAssetBundles(), testing::ElementsAre("dlc_characters", "dlc_sounds", "dlc_souvenirs"));
    // The hash is that of the file's bytes as they lie in the download folder, so any later change
    // to a bundle would make its entry wrong.
    for (const std::string& name : manifest->GetAllAssetBundles())
        EXPECT_EQ(manifest->GetAssetBundleHash(name), Hash128::Compute(*Files::Read(m_Out / "download" / name)));
}

TEST_F(PackerTest, PackingTwiceGivesTheSameBytes)
{
    Author("sound/banks/SB_Test.json", R"({"shipped": false, "music": ["Tune"], "effects": ["Hiss"]})");
    Author("sound/music/Tune.abc", "X:1\nM:2/4\nL:1/4\nQ:1/4=240\nK:C\n%%MIDI program 73\nC E |\n");
    // Noise is the likeliest thing to differ from one run to the next, so the sounds have to come
    // out the same each time as well.
    Author("sound/effects/Hiss.json", R"({"reverb": 10, "layers": [{"wave": "Noise", "length": 0.1}]})");
    ASSERT_TRUE(Pack()) << m_Report;
    const auto first = OutputHashes();
    EXPECT_TRUE(Open("download/dlc_sounds")->Contains("SB_Test.bnk.bytes"));

    // The second pack goes to a folder of its own, so its hashes are of newly written files and
    // not of those the first pack left.
    m_Out = m_Folder.path() / "again";
    ASSERT_TRUE(Pack()) << m_Report;
    EXPECT_EQ(OutputHashes(), first);
}

TEST_F(PackerTest, OnlyWhatChangedIsRedoneAndWhatWasDeletedGoes)
{
    ASSERT_TRUE(Pack()) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr("packed ui/store/gem.svg"));

    Author("ui/new.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
    ASSERT_TRUE(Files::Delete(m_Source / "server"));
    ASSERT_TRUE(Pack()) << m_Report;
    // The report covers the latest pack only, so the absence of gem.svg shows that the picture was
    // not packed again. It must still be in the resources next to the new one, as the next check
    // makes sure.
    EXPECT_THAT(m_Report, AllOf(HasSubstr("packed ui/new.svg"), Not(HasSubstr("gem.svg"))));
    EXPECT_TRUE(Open("shipped/resources")->Contains("store/gem"));
    EXPECT_FALSE(Files::Exists(m_Out / "server/gamedb.json"));
}

TEST_F(PackerTest, AServerPictureCanBeDownloadedByItsName)
{
    Author("server/pictures/quay.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)");
    ASSERT_TRUE(Pack()) << m_Report;
    // A WebP file has the letters WEBP in its header, so finding them shows that the drawing was
    // converted and not just copied under a new name.
    EXPECT_THAT(*Files::Read(m_Out / "download/quay.webp"), HasSubstr("WEBP"));
}

TEST_F(PackerTest, AFaultNamesItsFileAndLeavesTheOutputAlone)
{
    ASSERT_TRUE(Pack()) << m_Report;
    const auto before = OutputHashes();
    // Each entry is a file, its text and a part of the reason given. An empty reason matches any
    // report, so for the two torn files only the name and the word error are checked.
    const std::vector<std::array<std::string, 3>> faults = {
        {"text/Twice.csv", HEADER + "Play|a|b|c|d\n", "the key Play is already in Home.csv"},
        {"text/Bar.csv", HEADER + "Or|a|b|c|d|e\n",
         "line 2: the row has 6 cells, but the header Key|en|fr|es|zh-Hans has 5"},
        {"text/Short.csv", HEADER + "Bell|Your bell?|Ta cloche\u00A0?|你的钟？\n", "line 2: the row has 4 cells"},
        {"text/Headless.csv", "Quit|a|b|c|d\n", "the first line"},
        {"text/Ask.csv", HEADER + "Ask|Why?|Pourquoi ?|¿Por qué?|为什么？\n",
         R"(line 2: the fr text of Ask has a plain space before "?")"},
        {"settings/Torn.json", "{", ""},
        {"ui/torn.svg", "<svg", ""},
        {"sound/banks/Typo.json", R"({"musics": []})", "musics"},
        {"sound/banks/Mute.json", R"({"events": [{"name": "Play_X", "clip": "X"}]})", "Play_X"},
    };
    for (const auto& [file, text, reason] : faults) {
        Author(file, text);
        EXPECT_FALSE(Pack()) << file;
        EXPECT_THAT(m_Report, AllOf(HasSubstr(file + ": error:"), HasSubstr(reason)));
        // The faulty file has to go before the next case, or its error would still be there to
        // stop the pack.
        ASSERT_TRUE(Files::Delete(m_Source / file));
    }
    EXPECT_EQ(OutputHashes(), before);
}

TEST(FrenchSpacingTest, PunctuationThatFrenchSpacesWantsANoBreakSpace)
{
    // The no-break spaces are written as escapes because they look like plain ones in an editor.
    // Colons inside a number format, a time or a link need no space, a mark may directly follow
    // another mark, and the narrow U+202F is as good as U+00A0. An empty string means there is no
    // fault.
    const std::vector<std::string> accepted = {
        "Pourquoi\u00A0?",
        "Quoi\u00A0?!",
        "???",
        "Enfin\u202F!",
        "«\u00A0Oui\u00A0», dit-elle.",
        "Le {2} à {3:00}:{4:00}",
        "Lu à {0}\u00A0%",
        "{b}Attention{/b}\u00A0!",
        "{catName}\u00A0?",
        "À 12:30",
        "Voir https://velmora.example",
        "Rien à signaler.",
    };
    for (const std::string& text : accepted)
        EXPECT_EQ(TextTable::FrenchSpacingFault(text), "") << text;

    // Tags do not hide a fault: the space after {/b} is judged as if it followed the word itself.
    // An opening « is judged by the space after it, the other marks by the space before them.
    const std::vector<std::array<std::string, 2>> refused = {
        {"Pourquoi ?", R"(plain space before "?")"},
        {"Pourquoi?", R"(needs a no-break space before "?")"},
        {"{b}Attention{/b} !", R"(before "!")"},
        {"Note :", R"(before ":")"},
        {"{firstName} ?", R"(plain space before "?")"},
        {"« Oui\u00A0»", R"(after "«")"},
        {"«\u00A0Oui »", R"(before "»")"},
    };
    for (const auto& [text, fault] : refused)
        EXPECT_THAT(TextTable::FrenchSpacingFault(text), HasSubstr(fault)) << text;
}

} // namespace
} // namespace Velmora
