/*
 * Refreshes every row from the account's report or the device's own count, then plays the opening
 * animation. Build must have run before Show, which reaches the page through s_View.
 */
#include "flow/screens/achievements/AchievementsView.h"

#include "engine/device/GameServices.h"
#include "engine/device/Preferences.h"
#include "engine/ui/Slider.h"
#include "flow/screens/BackKey.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/CustomButton.h"

namespace Velmora {

void AchievementsView::Show(const std::vector<Achievement>& reported)
{
    for (const auto& [id, row] : s_View->m_Rows) {
        // The account hears of an achievement only when it is complete; until then the device counts.
        const auto known = std::ranges::find(reported, id, &Achievement::id);
        // A reported percentage wins even if the device has counted further; the id doubles as the
        // preference key.
        const float percent = known != reported.end() ? known->percentCompleted : Preferences::GetFloat(id);
        row.progress->setValue(percent / Achievement::COMPLETE);
        row.medal->SetActive(percent >= Achievement::COMPLETE);
    }
    s_View->m_Animation->ResetShow();
    s_View->m_Animation->Show();
}

void AchievementsView::OnUpdate()
{
    // The key goes through the button's click, so it closes the page the same way as a tap.
    if (TakeBackKey())
        m_BackButton->SimulateClick();
}

void AchievementsView::Close()
{
    object().SetActive(false);
}

} // namespace Velmora
