#include "tests/support/ServicesTest.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/screens/souvenirs/SouvenirView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/theme/Theme.h"
#include "player/Player.h"
#include "player/SouvenirsManager.h"

namespace Velmora {
namespace {

// The gallery of the pause menu, over the two episodes of the test's game database.
class SouvenirGallery : public ServicesTest {
protected:
    SouvenirGallery() { LoadPlayer(); }

    static std::shared_ptr<const Souvenir> Known(std::string name, int32_t season, int32_t episode, uint8_t slot)
    {
        auto souvenir = std::make_shared<Souvenir>();
        static_cast<SouvenirRecord&>(*souvenir) = {std::move(name), season, episode, slot, "Image"};
        return souvenir;
    }

    // Opens the gallery and answers with its count and the number of tiles that show a souvenir, not a lock.
    std::pair<std::string, size_t> Open()
    {
        SceneObject& canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
        SceneObject& page = SouvenirView::Build(canvas).object();
        page.SetActive(true);
        RunFrames(3);
        size_t shown = 0;
        for (const char* tile : {"Souvenir1", "Souvenir2"}) {
            for (const Image* image : canvas.GetComponentsInChildren<Image>(Search::IncludeInactive))
                shown +=
                    image->object().name().ends_with(tile) && !image->object().FindChild("Lock")->activeSelf() ? 1 : 0;
        }
        return {canvas.FindChild("Count")->GetComponent<Text>()->text(), shown};
    }
};

TEST_F(SouvenirGallery, CountsTheSouvenirsThatItsTilesShow)
{
    auto list = std::make_shared<DLCSouvenirList>();
    // Known, but of an episode that the gallery has no row for, such as one withdrawn from the catalogue.
    list->souvenirs = {Known("Shell", 1, 2, 1), Known("Stray", 9, 1, 1)};
    SouvenirsManager::Instance().SetDLCSouvenirs(list);
    Player::Instance().save()->unlockedSouvenirs = {"Stray", "Shell", "Forgotten"};

    const auto [count, shown] = Open();
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(count, "1/4");
}

} // namespace
} // namespace Velmora
