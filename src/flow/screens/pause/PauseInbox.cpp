/*
 * Opens the inbox from the pause menu and keeps two unread marks in step with OnlineManager, one
 * on the inbox tile and one on the pause button.
 */
#include "engine/core/SceneObject.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/animation/AnimationCoordinator.h"
#include "online/OnlineManager.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora {

void PauseView::OnInboxButtonClicked()
{
    SoundManager::Instance().PlayUiValidation();
    HideMenu();
    m_InboxPanel->ResetShow();
    m_InboxPanel->Show();
}

void PauseView::RefreshMenuNotif()
{
    const bool hasUnread = OnlineManager::Instance().hasUnreadMessage();
    m_InboxNewMark->setEnabled(hasUnread);
    m_InboxNewMark->object().SetActive(hasUnread);
    // Off first, so that the early return below leaves no mark on the pause button when nothing is
    // unread.
    m_PauseNewMark->object().SetActive(false);
    if (!hasUnread)
        return;
    m_PauseNewMark->ResetShow();
    m_PauseNewMark->Show();
}

void PauseView::ForceNotifAnimation()
{
    // A pop that cannot be played would leave the mark invisible.
    if (!m_InboxNewMark->isActiveAndEnabled())
        return;
    m_InboxNewMark->ResetShow();
    m_InboxNewMark->Show();
}

} // namespace Velmora
