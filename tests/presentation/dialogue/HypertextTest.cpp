/*
 * Checks how link tags in a text become coloured spans and how touches on them turn into clicks.
 * The fixture registers one link, "map", on a text in a card, and TouchCharacter aims at a laid
 * out glyph. Names without a registered link are kept as orphans and coloured differently.
 */
#include "presentation/dialogue/Hypertext.h"

#include "engine/device/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/theme/Theme.h"
#include "tests/support/DrawingTest.h"

namespace Velmora {
namespace {

class HypertextTest : public DrawingTest {
protected:
    HypertextTest()
    {
        Spawn<EventSystem>();
        m_Text.color = theme::INK;
        m_Text.style.size = theme::DIALOGUE.size;
    }

    void TouchCharacter(int index, TouchPhase phase)
    {
        // A glyph's rectangle is local to the text, so its centre goes through canvas space to the
        // screen point that Input expects.
        const Vec2 point = m_Text.rectTransform().localToCanvas().Apply(m_Text.layout().glyphs()[index].rect.center());
        Input::PushTouch(0, phase, Canvas::toScreen().Apply(point));
        RunFrames(2);
    }

    SceneObject& m_Card = theme::Panel(Spawn<Canvas>().object(), "Card").Size(900, 220);
    Hypertext& m_Text = theme::Group(m_Card, "Text").Stretch(48).Add<Hypertext>();
    Hyperlink& m_Link = m_Text.AddHyperlink("map");
};

TEST_F(HypertextTest, ColoursLinksAndKeepsTrackOfUnknownOnes)
{
    m_Text.setText("Thé <a=map>old maps</a>. <a=tide>x</a> <a= b>c</a>");
    EXPECT_EQ(m_Text.text(), "Thé <color=#0000EFFF>old maps</color>. <color=#C6C6C67F>x</color> <a= b>c</a>");
    // Positions count characters of the coloured text, both ends included. "Thé " takes 0 to 3 and
    // the 17 characters of the colour tag 4 to 20, so "old maps" covers 21 to 28; counted in
    // bytes, the é would shift it by one.
    EXPECT_THAT(m_Link.instances(), testing::ElementsAre(Hyperlink::Link{21, 28}));
    EXPECT_TRUE(m_Text.orphanLinks().contains("tide"));

    // Gives the orphan "tide" a link of its own. The rename then leaves "map" in the text without
    // one, so the two colours change places.
    m_Text.GenerateLinks();
    m_Text.RenameHyperlink("map", "chart");
    EXPECT_EQ(m_Text.text(), "Thé <color=#C6C6C67F>old maps</color>. <color=#0000EFFF>x</color> <a= b>c</a>");
}

TEST_F(HypertextTest, APressClicksOnceAndColoursThatOccurrenceUntilItEnds)
{
    int clicks = 0;
    m_Link.onClick += [&] { ++clicks; };
    m_Text.setText("Thé <a=map>map</a> shop keeps one <a=map>map</a> that its owner never finished.");
    const std::string atRest = m_Text.text();

    TouchCharacter(1, TouchPhase::Began);
    TouchCharacter(1, TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);

    // Spaces have glyphs too, so 6 is the p of the first "map". The click comes with the press,
    // and the release below adds none.
    TouchCharacter(6, TouchPhase::Began);
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(m_Text.text(),
                testing::StartsWith("Thé <color=#EF0000FF>map</color> shop keeps one <color=#0000EFFF>"));
    Shot("link");

    TouchCharacter(6, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m_Text.text(), atRest);
}

} // namespace
} // namespace Velmora
