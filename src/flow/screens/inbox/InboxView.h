#pragma once

#include "engine/core/Color.h"
#include "flow/screens/DynamicScrollView.h"
#include "framework/records/PopupIcons.h"

#include <memory>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class Texture;
struct Sprite;
struct Message;

// The list of messages, as a page of the home screen or of the pause menu. A message opens in the pop-up.
class InboxView final : public DynamicScrollView {
public:
    // A new, closed inbox under parent. Playing the animation's show stack opens it.
    static AnimationCoordinator& Build(SceneObject& parent);

    void OnMessageClicked(const std::string& id, Ref<SceneObject> row);
    void DisplayMessage(Message& message);
    void UnreadMessage(SceneObject& row, Message& message) const { Mark(row, message, true); }
    void ReadMessage(SceneObject& row, Message& message) const { Mark(row, message, false); }
    void SetSpinnerOnSelectedMessage(bool on);
    void LockInbox() { SetInteractable(false); }
    void UnlockInbox() { SetInteractable(true); }

    // A gift that was left in its message keeps the unread mark.
    void CheckIfClaimed();
    void ClaimReward();
    // Takes the selected row off the list.
    void DeleteMessage();

    void OnGetInboxMessageSuccess();
    void OnGetInboxMessageFail();
    void OnGetTextureSuccess(std::shared_ptr<Texture> texture);
    void OnGetTextureError(const std::string& error);
    void OnClaimSuccess();
    void OnClaimError();
    void OnBackButtonClicked();

private:
    // Where a message leads from here; without an action, nowhere.
    struct Redirection {
        std::string labelId;
        Action action;
    };

    void OnEnable() override;
    void OnUpdate() override;

    void AddRow(Message& message);
    std::shared_ptr<Sprite> IconOf(const Message& message) const;
    void Mark(SceneObject& row, Message& message, bool unread) const;
    void SetInteractable(bool interactable);
    void RefreshEmptyText();
    Redirection RedirectionAtHome(const std::string& menu);
    Redirection RedirectionInEpisode(const std::string& menu);

    Ref<SceneObject> m_InboxEmptyText;
    Ref<CustomButton> m_BackButton;
    std::vector<std::shared_ptr<Sprite>> m_Icons; // by MessageCategory
    Color m_UnreadMessageColor;
    Color m_ReadMessageColor;

    std::string m_SelectedMessageId;
    Ref<SceneObject> m_SelectedMessageEntry;
    std::shared_ptr<Message> m_AwaitingPicture; // the inbox may be fetched anew meanwhile
};

} // namespace Velmora
