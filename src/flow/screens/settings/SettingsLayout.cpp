/*
 * Builds the settings page as a scrolling list of rows, with the credits panel and the
 * achievements page added alongside it. Small helpers make a row and then finish it as a link or a
 * switch, while the account card gets a pair of outlined buttons. SettingsView::Build ties the
 * links and switches to handlers of the view and fills the refs that the view later uses. The rows
 * hold no settings themselves: the view shows or hides their parts.
 */
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "flow/screens/achievements/AchievementsView.h"
#include "flow/screens/home/ChineseLogo.h"
#include "flow/screens/settings/SettingsView.h"
#include "flow/screens/settings/SocialButton.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Theme.h"

namespace Velmora {
namespace {

constexpr float ROW_HEIGHT = 144;

// Lays out the icon and the label and leaves the rest to the caller. The label grows into the
// spare width, so what is added to the row next ends up at its far end.
theme::Widget<Image> Row(SceneObject& list, std::string name, std::string glyph, LocalizableString id)
{
    const auto row = theme::ListRow(list, std::move(name)).Height(ROW_HEIGHT);
    theme::Glyph(row, "Icon", std::move(glyph), theme::SEA);
    theme::Label(row, "Label", std::move(id), theme::STRONG).Grow().Align(TextAnchor::MiddleLeft).ShrinkToFit();
    return row;
}

// The last glyph tells whether the row leads on within the game or out of it.
void AsLink(theme::Widget<Image> row, std::string glyph, Action handler)
{
    theme::Glyph(row, "Arrow", std::move(glyph), theme::MUTED, 52);
    theme::AsButton(row)->onClick += std::move(handler);
}

// Gives the part that is shown while the switch is on.
Ref<SceneObject> AsSwitch(theme::Widget<Image> row, Action handler)
{
    // With a track of 128 by 72 and a knob of 56, an inset of 8 matches the room above and below,
    // (72 - 56) / 2 = 8. The off knob spans 8 to 64 and the on knob 64 to 120, so they sit in
    // opposite halves.
    const auto knob = [](SceneObject& track, Vec2 side, float x) {
        theme::Shape(track, "Knob", theme::PAPER, theme::ROUND).Size(56).At(side, x);
    };
    const auto off =
        theme::Shape(row, "Switch", ColorPalette::DISABLED_GREY.WithAlpha(0.5f), theme::ROUND).Size(128, 72);
    knob(off, theme::LEFT, 8);
    // The lit track is a child of the grey one and covers it, knob included, so hiding this one
    // object is enough to show the switch as off.
    const auto on = theme::Shape(off, row.object().name() + "On", theme::ACCENT, theme::ROUND).Stretch();
    knob(on, theme::RIGHT, -8);
    theme::OnTap(row, std::move(handler));
    return on;
}

struct OutlinedButton {
    Button& button;
    Text& label;
};

OutlinedButton Outlined(SceneObject& row, std::string name, std::string glyph, LocalizableString id)
{
    const auto face = theme::Shape(row, std::move(name), theme::INK, theme::ROUND)
                          .Height(theme::TOUCH_SIZE)
                          .Grow()
                          .Row(12, {theme::GAP, 8});
    face->borderWidth = 4;
    theme::Glyph(face, "Icon", std::move(glyph), theme::INK, 56);
    // The button gets an empty handler here, because SocialButton attaches the real one whenever
    // its row is enabled.
    return {theme::OnTap(face, {}), *theme::Label(face, "Label", std::move(id), theme::STRONG.Sized(38)).ShrinkToFit()};
}

void Account(SceneObject& list, SettingsView& view)
{
    const auto card = theme::ListCard(list, "Account");
    theme::Label(card, "Hint", {"Settings.Account"}, theme::CAPTION).Align(TextAnchor::MiddleLeft);
    const auto row = theme::Group(card, "GameServices").Row(theme::GAP);
    // No text id is given, since SocialButton sets this label itself, by whether the player is
    // signed in.
    const OutlinedButton connection = Outlined(row, "Connection", "account_circle", {});
    const OutlinedButton achievements = Outlined(row, "Achievements", "stars", {"Achievements.Title"});
    row.Add<SocialButton>(view, connection.button, connection.label, achievements.button);
}

} // namespace

AnimationCoordinator& SettingsView::Build(SceneObject& parent)
{
    // Inactive while it is being built, because OnEnable uses the switch refs that are filled
    // further down.
    const auto root = theme::Group(parent, "SettingsPage").Inactive();
    auto& view = root.Add<SettingsView>();
    const auto handler = [&](void (SettingsView::*method)()) -> Action { return Bind(&view, method); };
    view.m_SettingsTitle = {"UI.Pause.Settings"};
    view.m_CreditsTitle = {"Settings.Credits"};
    const theme::Page page = theme::AsPage(root, view.m_SettingsTitle);
    // The localizer is kept, not just the text, so that SetPageTitle can swap the id when the
    // credits open and close.
    view.m_PageTitle = page.title.object().GetComponent<UITextLocalizer>();
    view.m_BackButton = page.backButton;
    view.m_BackButton->onClick += handler(&SettingsView::OnBackButtonClicked);
    SceneObject& list = theme::ScrollList(page.body, "List").Stretch()->content->object();

    // First, and in every language at once, for a player who can read nothing else on the page.
    AsLink(Row(list, "Language", "language", {"Settings.Language.All"}), "chevron_right",
           handler(&SettingsView::OnLanguageButtonClicked));
    view.m_MusicImage =
        AsSwitch(Row(list, "Music", "music_note", {"Settings.Music"}), handler(&SettingsView::OnMusicButtonClicked));
    view.m_SoundImage =
        AsSwitch(Row(list, "Sound", "volume_up", {"Settings.Sound"}), handler(&SettingsView::OnSoundButtonClicked));
    AsLink(Row(list, "Notifications", "notifications", {"Settings.Notifications"}), "chevron_right",
           handler(&SettingsView::OnNotificationsButtonClicked));
    Account(list, view);
    AsLink(Row(list, "Rate", "star", {"POPUP.RatingD.Rate"}), "open_in_new",
           handler(&SettingsView::OnRateButtonClicked));
    AsLink(Row(list, "Legal", "security", {"Popup.Privacy.Policy"}), "open_in_new",
           handler(&SettingsView::OnLegalButtonClicked));
    AsLink(Row(list, "Credits", "favorite", {"Settings.Credits"}), "chevron_right",
           handler(&SettingsView::OnCreditsButtonClicked));
    theme::Label(list, "Version", {"Settings.Version", {Application::version()}}, theme::CAPTION).Height(72);

    view.BuildCredits(page.body);
    AchievementsView::Build(root);
    return *page.animation;
}

void SettingsView::BuildCredits(SceneObject& parent)
{
    // Starts hidden. OnBackButtonClicked reads this panel's active state to tell whether to leave
    // the credits or the whole page.
    const auto panel = theme::Group(parent, "CreditsPanel").Stretch().Inactive();
    m_CreditPanel = panel;
    m_CreditsPoster = theme::Picture(panel, "Poster").Stretch();
    m_CreditsPoster->fit = Image::Fit::Cover;
    theme::Scrim(panel, theme::INK.WithAlpha(0.78f));
    m_Scroll = theme::ScrollList(panel, "Roll", {96, 480, 96, 960}).Stretch();

    SceneObject& roll = m_Scroll->content->object();
    theme::Picture(roll, "Logo", "logo").Height(340).Add<ChineseLogo>();
    // A section takes two texts: "Cast" gives the heading Credits.Cast and the names
    // Credits.Cast.Text, so a new entry needs both ids. The loop variable is a std::string so that
    // + can join it to the literals.
    for (const std::string section : {"Story", "Cast", "Type", "Sound", "Thanks"}) {
        theme::Label(roll, "Heading", {"Credits." + section}, theme::SUBTITLE.In(theme::GOLD))
            .Height(144)
            .Align(TextAnchor::LowerCenter);
        theme::Label(roll, "Names", {"Credits." + section + ".Text"}, theme::BODY.In(theme::CREAM));
    }
}

} // namespace Velmora
