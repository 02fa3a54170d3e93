/*
 * Checks how layout parts size themselves from the screen, their text or their sprite. Each test
 * builds its objects under the canvas, changes one input and reads back a rect or a preferred
 * size. The band is read straight after it is added, while the other tests run frames first so
 * that the layout can settle.
 */
#include "engine/device/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "flow/layout/FlexibleGroupResizer.h"
#include "flow/layout/LayoutElementFitter.h"
#include "flow/layout/ThinScreenScaler.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Theme.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

class LayoutParts : public EngineTest {
protected:
    SceneObject& m_Canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
};

TEST_F(LayoutParts, OnlyAScreenTallerThanSixteenToNineGetsABand)
{
    // At a width of 1080, a height of 1920 is exactly 16:9 and gets no band, while 2160 gets one
    // 1920 high. The squatter 1440 keeps its reference at 1920.
    for (const auto& [height, reference] :
         {std::pair(1920, 1920.0f), std::pair(2160, 2160.0f), std::pair(1440, 1920.0f)}) {
        Screen::SetWindowSize(1080, height);
        const auto& scaler = theme::Group(m_Canvas, "Band").Add<ThinScreenScaler>();
        EXPECT_FLOAT_EQ(scaler.referenceResolution().y, reference);
        EXPECT_EQ(scaler.rectTransform().sizeDelta.y, height > 1920 ? 1920 : 0);
    }
}

TEST_F(LayoutParts, ARowFollowsItsLabelUpToItsLimit)
{
    const auto row = theme::Group(m_Canvas, "Row").Row(0).FitWidth();
    auto& label = *theme::Label(row, "Label", {"short"}, theme::BODY)->GetComponent<UITextLocalizer>();
    row.Add<FlexibleGroupResizer>();
    const auto widthWith = [&](const char* text) {
        label.localizationID = {text};
        label.UpdateText();
        RunFrames();
        return row->size().x;
    };
    // The long text goes first, so the short one also proves that the row shrinks back from its
    // limit of 300.
    EXPECT_EQ(widthWith("a label that is far too long"), 300);
    EXPECT_LT(widthWith("short"), 200);
}

TEST_F(LayoutParts, AFitterAsksForTheSizeOfItsRatio)
{
    using enum AspectRatioFitter::Mode;
    // The picture is 300 by 40, the sprite 4 by 2. By the sprite's ratio, 300 wide asks for 300 *
    // 2 / 4 = 150 high, and 40 high for 40 * 4 / 2 = 80 wide. Without it the numbers are 300 / 3 =
    // 100 and 300 * 3 = 900. An axis at -1 is left alone.
    const std::tuple<AspectRatioFitter::Mode, bool, Vec2> cases[] = {
        {WidthControlsHeight, false, {-1, 100}}, {WidthControlsHeight, true, {-1, 150}},
        {HeightControlsWidth, false, {-1, 900}}, {HeightControlsWidth, true, {80, -1}},
        {FitInParent, true, {-1, -1}},
    };
    for (const auto& [mode, isNative, expected] : cases) {
        const auto picture = theme::Picture(m_Canvas, "Picture").Size(300, 40);
        const auto& element = picture.Add<LayoutElement>();
        picture.Add<LayoutElementFitter>(mode, isNative);
        RunFrames();
        // Until there is a sprite the fitter asks for nothing, even in the cases that do not use
        // its ratio.
        EXPECT_EQ(element.preferredSize, Vec2(-1));
        picture->sprite = Sprite::Create(Texture::Create(Pixels(4, 2)));
        RunFrames();
        EXPECT_EQ(element.preferredSize, expected);
    }
}

TEST_F(LayoutParts, OnATallScreenTheEndCardsSouvenirsGrowIntoTheRoom)
{
    SceneObject& root = m_Canvas.CreateChild("EndEpisode", false); // wired whole before it wakes, as a template is
    RectTransform::Of(root).Stretch();
    EndEpisodeView::Build(root);
    root.FindChild("Summary")->SetActive(true); // as its animation shows it
    root.SetActive(true);
    RunFrames();
    // The button's lower edge is taken as a share of the root's height, so that screens of 16:9
    // (540 by 960) and 9:21 (540 by 1260) can be compared.
    const auto measure = [&](int screenHeight) {
        Screen::SetWindowSize(540, screenHeight);
        RunFrames(2);
        const Rect souvenir = RectTransform::Of(*root.FindChild("Souvenir")).canvasRect();
        const Rect button = RectTransform::Of(*root.FindChild("NextEpisodePlace")).canvasRect();
        return std::pair(souvenir.height(), button.min.y / RectTransform::Of(root).canvasRect().height());
    };
    const auto [souvenirAt16By9, buttonAt16By9] = measure(960);
    const auto [souvenirAt9By21, buttonAt9By21] = measure(1260);
    EXPECT_NEAR(souvenirAt16By9, 528, 1);
    EXPECT_GT(souvenirAt9By21, souvenirAt16By9 + 200);
    EXPECT_NEAR(buttonAt9By21, buttonAt16By9, 0.01f) << "the button keeps its share of the height";
}

} // namespace
} // namespace Velmora
