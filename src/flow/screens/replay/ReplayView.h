#pragma once

#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"
#include "player/records/EpisodeInfo.h"

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class Image;
class Text;
struct BackgroundThumbnail;
struct SaveSlotType;
struct Sprite;

// The row of one save slot.
class SlotSaveItem final : public Component {
public:
    Ref<SceneObject> title; // the banner with the names
    Ref<Text> titleText;
    Ref<Text> content;
    Ref<Image> bgBackground;
    Ref<CustomButton> button1; // the details of a filled slot, a new story for an empty one
    Ref<CustomButton> button2; // resume
};

// The save slots: the three of the main story, or the one of the side episode being played.
class ReplayView final : public Component {
public:
    static constexpr uint32_t SIDE_EPISODE_SLOT = 0;

    // A new, closed page under parent; its show animation opens it.
    static AnimationCoordinator& Build(SceneObject& parent);

    void UpdateView();

    void OnClickSettingsButton(const SaveSlotType& save, uint32_t slotNumber);
    void OnClickDeleteSave(uint32_t slotNumber);
    void OnClickResumeButton(const SaveSlotType& save, uint32_t slotNumber);
    void OnClickNewStoryButton(uint32_t slotNumber);
    void OnBackButtonClicked();
    void DeleteSave(uint32_t slotNumber);

private:
    void OnEnable() override { UpdateView(); }
    void OnUpdate() override;
    void OnDisable() override;

    void ShowSlot(const SlotSaveItem& row, uint32_t slotNumber);
    std::shared_ptr<Sprite> PictureOf(const BackgroundThumbnail& thumbnail, const SaveSlotType& save) const;

    void SwitchTo(uint32_t slotNumber, EpisodeInfo episode);
    void SetWaiting(bool waiting);
    void RestartSideEpisode();
    void SaveSuccessCallback();
    void DeleteSaveSuccessCallback();
    void SaveErrorCallback();

    std::vector<Ref<SlotSaveItem>> m_Slots;
    std::shared_ptr<Sprite> m_EmptySprite;
    LocalizableString m_NewStoryBtn;
    LocalizableString m_SettingsBtn;
    LocalizableString m_ResumeBtn;
    Ref<CustomButton> m_BackButton;
    Ref<SceneObject> m_Spinner; // while a switch waits for the server

    EpisodeInfo m_EpisodeToLoad;
    bool m_IsDeletingCurrentSlot = false;
};

} // namespace Velmora
