/*
 * Checks how rich text is parsed and how TextLayout breaks, fits, aligns and draws it. Set builds
 * a layout from a text, a box and a style, and LinesOf and VisualOrderOf turn its glyphs back into
 * something readable: the text of each line, or the order from left to right. Boxes are mostly
 * derived from measured widths, so that the cases do not hang on a font's exact numbers. The last
 * tests draw on a real screen and look at the pixels.
 */
#include "engine/text/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/text/RichText.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/PaintedLayer.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

TextLayout Set(std::string_view text, Vec2 box, const TextStyle& style = {})
{
    TextLayout layout;
    layout.SetText(text, style);
    layout.SetBox({{0, 0}, box});
    return layout;
}

// Rebuilds the lines from the glyphs: each one knows its line and the index of its code point in
// the text. Spaces and line ends have glyphs too, so they show in the result, and a line without
// glyphs stays an empty string.
std::vector<std::string> LinesOf(std::string_view text, float width)
{
    const TextLayout layout = Set(text, {width, 1000});
    const std::u32string plain = Utf8::Decode(text);
    std::vector<std::string> lines(layout.lineCount());
    for (const GlyphQuad& glyph : layout.glyphs())
        Utf8::Append(lines[glyph.line], plain[glyph.index]);
    return lines;
}

float WidthOf(std::string_view text)
{
    return TextLayout::Measure(text, {}).x;
}

TEST(RichTextTest, TagsNestAndWhatIsNoTagIsText)
{
    std::vector<RichText::Character> text;
    RichText::Parse("<color=red>é<b><color=#00ff0080>b</color>c</b></color>d", true, text);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].color, Color32(0, 255, 0, 128));
    // Indices count code points of the source, tags included: 11 for the first tag, 1 for é, 3 for
    // <b> and 17 for the second colour make 32. In bytes it would be 33.
    EXPECT_EQ(text[1].sourceIndex, 32);
    // Closing the inner colour brings back the outer red, and bold goes on.
    EXPECT_EQ(text[2].color, Color32(255, 0, 0));
    EXPECT_TRUE(text[2].bold);
    EXPECT_FALSE(text[3].bold || text[3].color);

    // Unknown, unfinished and unmatched tags stay visible as they were typed.
    for (const char* plain : {"I <3 you", "a</b>", "<color=#12>x", "<u>x", "<", "<>"})
        EXPECT_EQ(RichText::Strip(plain), plain);
}

TEST(RichTextTest, AnEscapedNameShowsAsTyped)
{
    const std::string name = "{x}<b>É猫";
    const std::string escaped = RichText::Escape(name);
    // Without angle brackets and braces a name can act neither as a tag nor as an item of a
    // format.
    EXPECT_EQ(escaped.find_first_of("<>{}"), std::string::npos);
    EXPECT_EQ(Utf8::Length(escaped), Utf8::Length(name));
    EXPECT_EQ(RichText::Strip("<i>" + escaped + "</i>"), name);
    EXPECT_EQ(WidthOf(escaped), TextLayout::Measure(name, {.richText = false}).x);
}

TEST(RichTextTest, HiddenRunsAreNotLegible)
{
    EXPECT_EQ(RichText::Legible("<color=red>Hel</color><color=#ffffff00>lo</color>"), "Hel");
    // With a second colour given, text of that same colour counts as hidden too: white on white.
    EXPECT_EQ(RichText::Legible("Hel<color=#FFFFFFFF>lo</color>", Color::WHITE), "Hel");
}

TEST(TextLayoutTest, LinesBreakWhereReadersExpect)
{
    // The space at the end of a line does not count against the width.
    EXPECT_THAT(LinesOf("one two three", WidthOf("one two")), ElementsAre("one two ", "three"));
    // A line end at the very end opens one more line, which is empty.
    EXPECT_THAT(LinesOf("a\n\nb\n", 500), ElementsAre("a\n", "\n", "b\n", ""));
    // The question mark does not fit, and the no-break space before it takes the whole word along
    // to the next line.
    EXPECT_THAT(LinesOf("Tu viens\u00A0?", WidthOf("Tu viens ") + 12), ElementsAre("Tu ", "viens\u00A0?"));
    // Four characters fit, but a full stop may not begin a line, so the character before it moves
    // down with it.
    EXPECT_THAT(LinesOf("你回来了。好", WidthOf("你回来了")), ElementsAre("你回来", "了。好"));
    EXPECT_THAT(LinesOf("mmmmm", WidthOf("mm")), ElementsAre("mm", "mm", "m"));
    // A line takes at least one glyph, however narrow the box, or the breaking would never end.
    EXPECT_THAT(LinesOf("ab", 0), ElementsAre("a", "b"));
}

TEST(TextLayoutTest, ANumberKeepsItsUnitAndAChineseWordStaysWhole)
{
    // Each in a box that holds either line, but not the whole.
    const auto linesIn = [](std::string_view first, std::string_view second) {
        // Breaking at the last place that fits would give other lines: "请继" is as wide as "继续" and
        // fits, yet it would split the word.
        return LinesOf(std::string(first) + std::string(second), std::max(WidthOf(first), WidthOf(second)) + 1);
    };
    EXPECT_THAT(linesIn("pendant ", "7 jours"), ElementsAre("pendant ", "7 jours"));
    EXPECT_THAT(linesIn("puis ", "5 d’énergie"), ElementsAre("puis ", "5 d’énergie"));
    EXPECT_THAT(linesIn("lu à ", "40 %"), ElementsAre("lu à ", "40 %"));
    EXPECT_THAT(linesIn("Saison 1 · ", "Épisode 2"), ElementsAre("Saison 1 · ", "Épisode 2"));
    EXPECT_THAT(linesIn("请", "继续"), ElementsAre("请", "继续"));

    const TextLayout label = Set("继续", {WidthOf("继续") * 0.8f, 500}, {.bestFit = true});
    EXPECT_EQ(label.lineCount(), 1) << "it shrinks rather than splits";
}

TEST(TextLayoutTest, TypingMovesNoGlyph)
{
    // Text that is typed out is laid out whole from the start, its rest in a clear colour. The
    // pair "AV" and the "ffi" of "office" are where a colour change could otherwise shift or swap
    // glyphs.
    const TextLayout whole = Set("AVATAR office", {200, 200});
    const TextLayout partly = Set("A<color=#00000000>VATAR office</color>", {200, 200});
    for (size_t i = 0; i < whole.glyphs().size(); ++i)
        EXPECT_EQ(whole.glyphs()[i].rect, partly.glyphs()[i].rect);
    // Clear glyphs make no geometry: the one visible letter leaves a single quad.
    EXPECT_EQ(partly.Meshes(1).front().mesh.vertices.size(), 4u);
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatKeepsWordsWhole)
{
    // The box is tall, so the width alone decides the size.
    const Vec2 box{WidthOf("Extraordinary") * 0.76f, 500};
    const TextLayout fitted = Set("Extraordinary", box, {.bestFit = true});
    EXPECT_EQ(fitted.fontSize(), 30);
    EXPECT_FALSE(fitted.isClipped());

    // The size stops at minSize even though the word does not fit, and the layout reports that as
    // clipped.
    const TextLayout crammed = Set("Extraordinary", {50, 30}, {.bestFit = true, .minSize = 24});
    EXPECT_EQ(crammed.fontSize(), 24);
    EXPECT_TRUE(crammed.isClipped());
}

TEST(TextLayoutTest, ClippedMeansTooLargeOrAMissingGlyph)
{
    const char* text = "Two lines of text";
    // A box of exactly the measured size has to be enough, with nothing lost to rounding.
    EXPECT_FALSE(Set(text, TextLayout::Measure(text, {}, 200)).isClipped());
    EXPECT_TRUE(Set(text, {200, 60}).isClipped());
    EXPECT_TRUE(Set(text, {200, 500}, {.wrap = false}).isClipped());
    // No font has a glyph for this code point, so a roomy box does not help.
    EXPECT_TRUE(Set("\U00010FFD", {500, 500}).isClipped());
    for (const Font font : {Font::Sans, Font::Serif, Font::Script})
        EXPECT_FALSE(Set("▲▼◄►✗✓◆€♥…«\u202F»猫\uE87D\r\n\t", {2000, 500}, {.font = font, .italic = true}).isClipped());
}

TEST(TextLayoutTest, AlignmentPlacesTheTextAndItsCarets)
{
    const TextLayout layout = Set("ab\ncd", {400, 300}, {.alignment = TextAnchor::LowerRight});
    // y grows upwards, so text at the bottom of the box starts at 0.
    EXPECT_NEAR(layout.bounds().min.y, 0, 0.01);
    EXPECT_NEAR(layout.CaretAt(5).min.x, 400, 0.01);
    for (int index = 0; index <= 5; ++index)
        EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).center() + Vec2(3, 5)), index);
    // An empty text has a caret too, in the middle of the box as the alignment asks.
    EXPECT_EQ(Set("", {400, 300}, {.alignment = TextAnchor::MiddleCenter}).CaretAt(0).center(), Vec2(200, 150));
}

// The code points of a text as they stand on the line, from left to right.
std::vector<int> VisualOrderOf(const TextLayout& layout)
{
    std::vector<GlyphQuad> cells(layout.glyphs().begin(), layout.glyphs().end());
    // Compares x alone, so it holds for a layout of one line.
    std::ranges::stable_sort(cells, {}, [](const GlyphQuad& cell) { return cell.rect.center().x; });
    std::vector<int> order;
    for (const GlyphQuad& cell : cells)
        order.push_back(cell.index);
    return order;
}

// A Hebrew or an Arabic name reads from right to left as it was typed, alone or inside a line of the game's languages,
// which keeps its own order even when it begins with the name; the caret before one of its letters stands at its
// right.
TEST(TextLayoutTest, ARightToLeftNameReadsAsTyped)
{
    struct Case {
        const char* text;
        std::vector<int> order;
    };
    // The numbers are indices in the typed text. In the first case the letters 3 to 6 appear as 6,
    // 5, 4, 3, while the full stop, 7, stays at the far right. Two names in a row turn round as
    // one run, with the space between them: 8 down to 0.
    for (const auto& [text, order] : {
             Case{"Hi נועה.", {0, 1, 2, 6, 5, 4, 3, 7}},
             Case{"נועה", {3, 2, 1, 0}},
             Case{"Thanks, ليلى!", {0, 1, 2, 3, 4, 5, 6, 7, 11, 10, 9, 8, 12}},
             Case{"سلام Ann", {3, 2, 1, 0, 4, 5, 6, 7}},
             Case{"נועה ليلى. Hi", {8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 10, 11, 12}},
             Case{"Ann 12", {0, 1, 2, 3, 4, 5}},
         }) {
        const TextLayout layout = Set(text, {2000, 200});
        EXPECT_THAT(VisualOrderOf(layout), testing::ElementsAreArray(order)) << text;
        EXPECT_FALSE(layout.isClipped()) << text << ": a font has its letters";
    }
    const TextLayout mixed = Set("Hi נועה.", {2000, 200});
    EXPECT_NEAR(mixed.CaretAt(3).min.x, mixed.glyphs()[3].rect.max.x, 0.01);
    EXPECT_NEAR(mixed.CaretAt(6).min.x, mixed.glyphs()[6].rect.max.x, 0.01);
    const TextLayout name = Set("נועה", {2000, 200});
    EXPECT_NEAR(name.CaretAt(4).min.x, name.glyphs()[3].rect.min.x, 0.01) << "after the last letter: at its left";
}

using TextDrawingTest = DrawingTest;

TEST_F(TextDrawingTest, InkStaysInsideTheBoundsAtEveryScale)
{
    const std::pair<const char*, TextStyle> samples[] = {
        {"You came <b>back</b>. I <i>never</i> thought the <color=#e0607a>harbour</color> would feel so small.", {}},
        {"«\u00A0Où étais-tu\u00A0?\u00A0» ▲▼◄►✗◆ 4,99\u00A0€ \uE87D 12", {}},
        {"你回来了。我从没想过，<b>港口</b>会显得这么小。", {}},
        {"Episode 12: The Quay", {.font = Font::Serif, .size = 90, .italic = true}},
        {"Velmora", {.font = Font::Script, .size = 160, .bold = true}},
        {"\uE87D\uE8B8\uE037", {.font = Font::Icons, .size = 96}},
    };
    TextLayout layout;
    Affine toScreen;
    // The painter holds layout and toScreen by reference, so the loop below changes what is drawn
    // without spawning a new layer.
    Spawn<PaintedLayer>([&](Painter& painter) {
        painter.Fill(painter.area(), Color::BLACK);
        layout.Draw(painter, toScreen, toScreen.xAxis.x);
    });

    int number = 0;
    for (const auto& [text, style] : samples) {
        for (const float scale : {0.3f, 0.5f}) {
            layout = Set(text, {900, 400}, style);
            // The fractions keep the glyphs off whole pixels, where rounding could push ink over
            // the edge.
            toScreen = Affine::Compose({40.4f, 600.3f}, 0, Vec2(scale));
            // Leaves an eighth of the font size around the bounds: 10 pixels for size 160 at scale
            // 0.5.
            const Rect allowed = toScreen.Bounds(layout.bounds()).Expanded(style.size * scale / 8);
            const Pixels picture = Shot(fmt::format("text-{}", number++));

            int inside = 0;
            int outside = 0;
            for (int i = 0; i < std::ssize(picture.colors); ++i) {
                if (picture.colors[i].r > 128)
                    ++(allowed.Contains(Vec2(i % picture.width, picture.height - 1 - i / picture.width)) ? inside
                                                                                                         : outside);
            }
            // Without this a text that is not drawn at all would pass.
            EXPECT_GT(inside, 200) << text;
            EXPECT_EQ(outside, 0) << text;
        }
    }
}

TEST_F(TextDrawingTest, ATextSurvivesTheAtlasStartingAgain)
{
    const TextLayout kept = Set("Kept", {500, 500});
    Spawn<PaintedLayer>([&](Painter& painter) { kept.Draw(painter, {}, 1); });
    const Pixels before = Graphics::ReadScreen();

    const TextLayout large = Set("猫港口", {5000, 500}, {.size = 380});
    // Each step asks for the large glyphs at a slightly different scale, from 1 down to 0.981,
    // which fills the atlas until it has to start again. The kept text must then look the same to
    // the pixel.
    for (int step = 0; step < 20; ++step)
        EXPECT_FALSE(large.Meshes(1 - 0.001f * static_cast<float>(step)).empty());
    EXPECT_TRUE(Graphics::ReadScreen().colors == before.colors);
}

} // namespace
} // namespace Velmora
