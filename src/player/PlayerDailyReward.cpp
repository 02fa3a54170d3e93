/*
 * Shows the daily reward calendar when a reward is due. The refill variant, which ApplyRefill
 * calls, adds conditions on the story and the screen before it goes through the plain check.
 */
#include "flow/PopupView.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "player/Player.h"
#include "story/Story.h"
#include "story/commands/Choice.h"
#include "story/commands/Dialogue.h"

namespace Velmora {

namespace {

bool IsLineOrDecision(const Command* command)
{
    // A null command fails both casts, so it counts as neither.
    return dynamic_cast<const Dialogue*>(command) || dynamic_cast<const Choice*>(command);
}

bool IsStageUncovered()
{
    // A view that does not exist counts as covering the stage, so the calendar stays away.
    const Ref<InGameView> hud = InGameView::GetView();
    if (!hud || hud->isEndEpisodeView() || hud->isShowingInputField())
        return false;
    const Ref<PauseView> pause = PauseView::GetView();
    const Ref<PopupView> popup = PopupView::GetView();
    return pause && !pause->isPaused() && popup && !popup->isShowingPopup();
}

} // namespace

void Player::CheckDailyReward()
{
    if (const Ref<DailyRewardView> calendar = DailyRewardView::GetView(); calendar && isDailyRewardDue())
        calendar->Show(*save());
}

void Player::CheckDailyRewardOnRefill(bool checkNode)
{
    const Ref<Story> story = Story::activeStory();
    // With checkNode false the command is not looked at, but a story and a free stage are still
    // required.
    if (story && (!checkNode || IsLineOrDecision(story->executingCommand())) && IsStageUncovered())
        CheckDailyReward();
}

} // namespace Velmora
