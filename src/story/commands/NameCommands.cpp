/*
 * Asks for a name in a loop of panel and popup. OnEnter shows the panel and listens to its OK
 * button; OnOkClicked hides the panel and asks whether the name is right. No leads back to
 * OnEnter, while Yes leads to OnConfirmed, which saves and lets the story go on. The subclasses
 * supply the panel, the question and the way the name reaches the Player.
 */
#include "story/commands/NameCommands.h"

#include "engine/gfx/Camera.h"
#include "engine/ui/InputField.h"
#include "flow/PopupView.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocaleCommons.h"
#include "player/Player.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/stage/CharacterManager.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/StoryBuilder.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

const CommandType PLAYER(std::type_identity<EnterPlayerName>(),
                         {"Narrative", "EnterPlayerName", "Show PlayerName box", StoryEditingMode::Narrative});
const CommandType CAT(std::type_identity<EnterCatName>(),
                      {"Narrative", "EnterCatName", "Show CatName box", StoryEditingMode::Narrative});

// A player of this name sees the stage sorted by straight distance.
constexpr std::string_view SORT_SWITCH_NAME = "LucienVarro";

std::string Highlighted(const std::string& name)
{
    return "<color=#FF6782FF>" + SayDialog::ShownName(name) + "</color>";
}

} // namespace

Command* NameCommand::FindSavePoint() const
{
    // The search starts one past this command, so a Dialogue before it is not taken: at index 4 it
    // begins at 5.
    return node()->FindCommand<Dialogue>(static_cast<size_t>(commandIndex) + 1);
}

Color NameCommand::GetButtonColor() const
{
    return PANEL_BUTTON_COLOR;
}

void NameCommand::OnEnter()
{
    InGameView& view = *InGameView::GetView();
    ShowPanel(view, true);
    // Runs again after each No, so the handler has to be gone by then: left in place, it would be
    // there twice and one click would open two popups.
    view.playerOKButton->onClick += Bind(this, &NameCommand::OnOkClicked);
}

void NameCommand::OnOkClicked()
{
    InGameView& view = *InGameView::GetView();
    view.playerOKButton->onClick -= Bind(this, &NameCommand::OnOkClicked); // the other name's panel has the same button
    ShowPanel(view, false);
    PopupView::GetView()->CreatePopup(
        Localize("Popup.Name.Title"), Propose(view), PopupIcons::Support, {}, PopupStyle{.underFaces = true},
        {{.text = LocaleCommons::NO, .callback = Bind(this, &NameCommand::OnEnter)},
         {.text = LocaleCommons::YES, .callback = Bind(this, &NameCommand::OnConfirmed)}});
}

void NameCommand::OnConfirmed()
{
    // Accept comes first, so that the Player already has the name when the progression is saved.
    // With no Dialogue ahead the save is skipped and logged, and the story still goes on.
    Accept(*InGameView::GetView());
    if (const Command* savePoint = FindSavePoint())
        Player::Instance().SaveProgression(*GetStory(), *savePoint, false);
    else
        Log::Error("The name is not saved yet: no Dialogue follows {}.", StoryBuilder::Describe(*this));
    Continue();
}

void EnterPlayerName::ShowPanel(InGameView& view, bool show)
{
    view.ShowPlayerName(show);
}

std::string EnterPlayerName::Propose(const InGameView& view)
{
    // Only reads the two fields; the Player gets the names in Accept, after a Yes.
    return Localize("Popup.Name.Player", Highlighted(view.playerFirstName->text()),
                    Highlighted(view.playerLastName->text()));
}

void EnterPlayerName::Accept(const InGameView& view)
{
    Player& player = Player::Instance();
    player.SetName(view.playerFirstName->text(), view.playerLastName->text());
    // The names are joined without a space, so it does not matter where the letters are split
    // between first and last name, but upper and lower case must match. Another name leaves the
    // camera's setting as it is.
    if (player.firstName() + player.lastName() == SORT_SWITCH_NAME)
        CharacterManager::active()->stageCamera()->orthographicSort = false;
}

void EnterCatName::ShowPanel(InGameView& view, bool show)
{
    view.ShowCatName(show);
}

std::string EnterCatName::Propose(const InGameView& view)
{
    // Stored before the question is asked, so that the popup shows the name as the Player returns
    // it. This is why the class needs no Accept; after a No, the next OK overwrites the name.
    Player::Instance().SetCatName(view.catName->text());
    return Localize("Popup.Name.Cat", Highlighted(Player::Instance().catName()));
}

} // namespace Velmora
