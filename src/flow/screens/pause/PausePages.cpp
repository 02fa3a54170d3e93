/*
 * Leads from the pause menu to its pages, to support and to the community pages. Clicks on the
 * pages go through OpenSubMenu, which hides the menu before it shows the panel stored by Build.
 * The two direct entries have no menu before them, so they set the pause themselves.
 */
#include "engine/device/Device.h"
#include "flow/CSUtils.h"
#include "flow/OutsidePages.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "online/LifecycleManager.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora {
namespace {

// The application link is optional: with one, LifecycleManager gets both addresses, and without
// one the web page opens directly.
void OpenCommunity(const CommunityPage& page)
{
    SoundManager::Instance().PlayUiValidation();
    if (page.applicationLink.empty())
        Device::OpenURL(page.webPage);
    else
        LifecycleManager::Instance().OpenURLWithApp(page.applicationLink, page.webPage);
}

void Open(AnimationCoordinator& page)
{
    page.ResetShow();
    page.Show();
}

} // namespace

void PauseView::OpenSubMenu(AnimationCoordinator& page)
{
    SoundManager::Instance().PlayUiValidation();
    HideMenu();
    Open(page);
}

void PauseView::OnSouvenirsButtonClicked()
{
    OpenSubMenu(*m_SouvenirPanel);
}

void PauseView::OnReplayButtonClicked()
{
    OpenSubMenu(*m_ReplayPanel);
}

void PauseView::OnSettingsButtonClicked()
{
    OpenSubMenu(*m_SettingsPanel);
}

void PauseView::ShowSouvenirMenuDirectly()
{
    ForcePause();
    Open(*m_SouvenirPanel);
}

void PauseView::ShowReplayMenuDirectly()
{
    // Beyond what ShowSouvenirMenuDirectly does, this sets the sourdine and hides both groups of
    // buttons. ReplayView lifts the sourdine when it loads an episode.
    SoundManager::Instance().SetMusicSourdine(true);
    ForcePause();
    HidePauseButton();
    HideAdditionalButtons();
    Open(*m_ReplayPanel);
}

void PauseView::OnSupportButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    CSUtils::OpenSupportPage();
}

void PauseView::OnFacebookButtonClicked()
{
    OpenCommunity(OutsidePages::community().forum);
}

void PauseView::OnInstagramButtonClicked()
{
    OpenCommunity(OutsidePages::community().pictures);
}

void PauseView::OnTwitterButtonClicked()
{
    OpenCommunity(OutsidePages::community().news);
}

void PauseView::OnWeiboButtonClicked()
{
    OpenCommunity(OutsidePages::community().chineseNews);
}

void PauseView::OnMiaopaiButtonClicked()
{
    OpenCommunity(OutsidePages::community().chineseVideos);
}

} // namespace Velmora
