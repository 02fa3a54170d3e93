/*
 * Checks how bundles are opened, searched and refused, on bytes that BundleWriter builds in
 * memory. OpenBytes returns either a bundle or an error, so the tests dereference its result
 * directly only where the bytes are whole. Assets are then asked for by name, at once or through a
 * request that frames complete. The hash and manifest tests at the end need no engine.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetContent.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Zip.h"
#include "engine/gfx/Texture.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using AssetBundleTest = EngineTest;

std::string SampleBundle()
{
    return BundleWriter().AddText("SB_Rain.bnk.bytes", "drops").AddText("notes/Quay", "gulls").Bytes();
}

TEST_F(AssetBundleTest, FindsAssetsInAnyCaseWithOrWithoutTheirExtension)
{
    const auto bundle = *AssetBundle::OpenBytes(SampleBundle());
    // The listing is in lower case and sorted, whatever the order of adding. The loaded asset
    // keeps its own case and loses only the last extension.
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("notes/quay", "sb_rain.bnk.bytes"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("sb_rain.bnk.bytes")->name, "SB_Rain.bnk");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("SB_RAIN.bnk")->text, "drops");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes/Quay")->text, "gulls");
    // A name has to match to its end, and an asset of another type than the one asked for counts
    // as absent.
    EXPECT_FALSE(bundle->LoadAsset("notes/Qua"));
    EXPECT_FALSE(bundle->LoadAsset<Texture>("notes/Quay"));
}

TEST_F(AssetBundleTest, ALoadUnderWayOutlivesItsBundle)
{
    const auto bundle = *AssetBundle::OpenBytes(SampleBundle());
    const auto request = bundle->LoadAssetAsync("notes/Quay");
    // Unloaded before the test runs a frame for the request. The bundle forgets its names at once,
    // while the request still delivers its asset.
    bundle->Unload();
    EXPECT_FALSE(bundle->Contains("notes/Quay"));
    ASSERT_TRUE(RunUntil([&] { return request->isDone; }));
    EXPECT_EQ(request->asset.As<TextAsset>()->text, "gulls");
}

TEST_F(AssetBundleTest, NoDamageGivesAWrongAsset)
{
    const std::string whole = SampleBundle();
    // Tries each position twice. Cut short there, the bundle must not open and must say why; with
    // that byte altered it may open, but must not yield a different text.
    for (size_t position = 0; position < whole.size(); ++position) {
        const auto cut = AssetBundle::OpenBytes(whole.substr(0, position));
        EXPECT_TRUE(!cut && !cut.error().empty()) << position;

        std::string altered = whole;
        altered[position] = '\x7F'; // in a size field, this claims two gigabytes
        const auto bundle = AssetBundle::OpenBytes(altered);
        // No text is a fair outcome, and so is the right one, since the byte may belong to the
        // other asset or already have had this value.
        if (const auto text = bundle ? (*bundle)->LoadAsset<TextAsset>("notes/Quay") : nullptr)
            EXPECT_EQ(text->text, "gulls") << position;
    }
    // The result is dropped, because how many errors the altered bundles log depends on the bytes.
    TakeLog(Log::Level::Error);
    // A sound archive is still refused when it does not hold a bundle.
    EXPECT_FALSE(AssetBundle::OpenBytes(Zip({{"some/other/archive", "x"}})));
}

TEST_F(AssetBundleTest, AnAssetThatCannotBeDecodedIsLoggedAndAbsent)
{
    // Three faults that let the bundle open and show only on loading: a picture that cannot be
    // read, a text without its file, and an unknown type.
    const auto bundle = *AssetBundle::OpenBytes(
        BundleWriter()
            .Add(AssetContent::TEXTURE_TYPE, "torn", {{AssetContent::PICTURE_FILE, "not a picture"}})
            .Add(TextAsset::TYPE, "hollow", {{"other", ""}})
            .Add("Hologram", "future", {{"data", ""}})
            .Bytes());
    for (const char* name : {"torn", "hollow", "future"}) {
        EXPECT_FALSE(bundle->LoadAsset(name));
        EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr(name)));
    }
}

TEST(Hash128Test, TextFormIsCanonicalAndParsedStrictly)
{
    const std::string ofNothing = "99aa06d3014798d86001c324468d497f";
    EXPECT_EQ(Hash128::Compute("").ToString(), ofNothing);
    EXPECT_EQ(Hash128::Parse(ofNothing), Hash128::Compute(""));
    // One text is empty, one a digit too long, and one has the right length but a character that
    // is no hex digit.
    for (const std::string& text : {std::string(), ofNothing + "0", "x" + ofNothing.substr(1)})
        EXPECT_FALSE(Hash128::Parse(text).isValid()) << text;
}

TEST(AssetBundleManifestTest, DependenciesAreTransitiveAndSurviveACycle)
{
    // Walking from a leads to b and from there back to a. The walk has to end, and a must not be
    // listed among its own dependencies.
    const AssetBundleManifest manifest{{{"a", "", {"b"}}, {"b", "", {"a", "c"}}}};
    EXPECT_THAT(manifest.GetAllDependencies("a"), ElementsAre("b", "c"));
    EXPECT_FALSE(manifest.GetAssetBundleHash("unknown").isValid());
}

} // namespace
} // namespace Velmora
