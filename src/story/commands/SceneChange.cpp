/*
 * Ends a scene through a menu with one real answer. ShowChoices builds the menu, SelectChoice
 * silences the stage and passes the choice to the base class, and OnProgressionSaved then waits
 * for the chosen entry to fade. Only after that does OnChoiceEntryFaded close the eyelids or fade
 * the screen out, and the story continues when this is over. The base class Choice ties these
 * steps together.
 */
#include "story/commands/SceneChange.h"

#include "framework/settings/VelmoraSettings.h"
#include "framework/utils/ColorPalette.h"
#include "player/Player.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/commands/Location.h"
#include "story/commands/MusicCommands.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<SceneChange>(),
                       {"Narrative", "SceneChange", "Description", StoryEditingMode::Narrative});

} // namespace

// The lines around it are left as they are: the one before waits for its tap, and the next scene opens with no reply.
void SceneChange::OnStart()
{
    m_SelectionDuration = VelmoraSettings::sceneChangeDuration();
}

Command* SceneChange::FindSavePoint(const Node& target) const
{
    // Null when the target has no Location.
    return target.FindCommand<Location>();
}

void SceneChange::OnEnter()
{
    // Turns the pan on even if an earlier command, such as PhoneStart, has left it off.
    Scenery::MainCamera().StartSwipePan();
    Player::Instance().CheckDailyRewardOnRefill(false);
    Choice::OnEnter();
}

void SceneChange::ShowChoices()
{
    MenuDialog& menu = *MenuDialog::GetMenuDialog();
    menu.object().SetActive(true);
    // The empty entries must be added before the answer: added after it, they would leave it at
    // the top of the menu.
    for (Ref<MenuDialogEntry>& placeholder : m_Placeholders)
        placeholder = menu.AddOption("", nullptr, 0, nullptr, m_SelectionDuration);
    SetPlaceholdersVisible(false);
    AddOption(menu, 0);
}

void SceneChange::SetPlaceholdersVisible(bool isVisible)
{
    for (const Ref<MenuDialogEntry>& placeholder : m_Placeholders) {
        // The references are empty until ShowChoices has filled them.
        if (placeholder)
            placeholder->SetVisibility(isVisible);
    }
}

void SceneChange::SelectChoice(int16_t index)
{
    // Ambient sounds stop in every case, music only on request. Both happen before the base class
    // handles the choice.
    if (stopAllMusics)
        SoundManager::Instance().StopAllMusics();
    SoundManager::Instance().StopAllAmbients();
    Choice::SelectChoice(index);
}

void SceneChange::OnProgressionSaved()
{
    // Without a PlayMusic in the chosen block, the current music is left alone.
    if (const PlayMusic* music = chosenBlock()->FindCommand<PlayMusic>())
        SoundManager::Instance().ForceCurrentMusic(music->event);
    MenuDialogEntry::onEntryFaded = Bind(this, &SceneChange::OnChoiceEntryFaded);
}

void SceneChange::OnChoiceEntryFaded()
{
    // The callback is shared by the menu entries, so it is cleared first: otherwise the next entry
    // to fade, in a later menu, would end the scene again.
    MenuDialogEntry::onEntryFaded = nullptr;
    SetPlaceholdersVisible(true);
    Scenery::HideButtons();

    // If there are no eyelids to close, a command with m_GoToSleep falls through to the plain
    // fade, so the story still goes on.
    if (const Ref<WakeUpEye> eyelids = m_GoToSleep ? WakeUpEye::GetInstance() : nullptr)
        return eyelids->PlayClose(continuation());
    // Every value but White, the default Black included, fades to the palette's blue.
    const Color color = m_FadeOutColor == Leave::FadeColor::White ? Color::WHITE : ColorPalette::BLUE;
    StartRoutine(Leave::TransitionThenContinue(*this, color, PAN_SPEED));
}

std::string SceneChange::GetError() const
{
    // Only the first answer's block is checked, as there is just one answer. A block without a
    // Location passes here, while one whose eye effect is None or OpenEye is reported.
    const Location* next = m_GoToSleep && target(0) ? target(0)->FindCommand<Location>() : nullptr;
    if (next && next->eyeEffet() != Location::Eye::WakeUp)
        return "A Location following a SceneChange with GoToSleep must use WakeUpEye.";
    return Choice::GetError();
}

Color SceneChange::GetButtonColor() const
{
    return Color::FromBytes(14, 128, 18);
}

} // namespace Velmora
