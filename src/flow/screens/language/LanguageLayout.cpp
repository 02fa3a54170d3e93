/*
 * Builds the hidden language panel: a scrim with a card on it, and on the card a button for each
 * supported language. A tap on the scrim or on the Back button leads to ClosePopup, and a language
 * button calls SetLanguage with its own language.
 */
#include "engine/ui/Button.h"
#include "flow/screens/language/LanguagePopup.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/theme/Theme.h"

namespace Velmora {

AnimationCoordinator& LanguagePopup::Build(SceneObject& parent)
{
    // Kept inactive here, as OnCreate needs m_Coordinator, which is set further down.
    const auto root = theme::Group(parent, "LanguagePanel").Stretch().Inactive();
    auto& view = root.Add<LanguagePopup>();
    const auto scrim = theme::Scrim(root);
    scrim.Add<Button>().onClick += Bind(&view, &LanguagePopup::ClosePopup);
    const auto card = theme::Panel(root, "Card").Width(theme::CARD_WIDTH).Column(theme::GAP, 60).FitHeight();
    view.m_Coordinator = theme::Together(root, {theme::Fading(scrim), theme::Popping(card)});

    const auto header = theme::Group(card, "Header").Height(144);
    view.m_BackButton = theme::IconButton(header, "Back", PopupIcons::Back, theme::QUIET_BUTTON).At(theme::TOP_LEFT);
    view.m_BackButton->isBackButton = true;
    view.m_BackButton->onClick += Bind(&view, &LanguagePopup::ClosePopup);
    const auto title = theme::Group(header, "Heading").Across(theme::TOP).Height(theme::TOUCH_SIZE).Row(theme::GAP);
    theme::Glyph(title, "Icon", "language", theme::ACCENT, 80);
    theme::Label(title, "Title", {"Settings.Language"}, theme::TITLE);

    for (const std::string& language : LeToolSettings::supportedLanguages()) {
        // For "en" this makes Language_en, labelled by the string Language.en.
        const auto button = theme::Button(card, "Language_" + language, {"Language." + language});
        button->onClick += Bind(&view, &LanguagePopup::SetLanguage, language);
        // OnEnable goes through this map to mark the current language.
        view.m_LanguageButtons[language] = button;
    }
    return *view.m_Coordinator;
}

} // namespace Velmora
