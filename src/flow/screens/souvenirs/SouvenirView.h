#pragma once

#include "flow/screens/DynamicScrollView.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class RectTransform;
class ScrollRect;
class SouvenirItemController;
struct LoadHandler;
struct Souvenir;

// The gallery: a row for each main episode, and any unlocked souvenir over the whole screen.
class SouvenirView final : public DynamicScrollView {
public:
    using SouvenirPtr = std::shared_ptr<const Souvenir>;

    // A new, closed page under parent; its show animation opens it.
    static AnimationCoordinator& Build(SceneObject& parent);

    void UpdateSouvenirs();
    void OnBackButtonClicked();

    // One picture (SouvenirPicture.cpp).
    void ShowSouvenir(SouvenirPtr souvenir);
    void CloseSouvenir() { m_IsShowingSouvenir = false; }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void CreateEpisodeSouvenirController(uint32_t season, uint32_t episode);
    Routine WaitForSouvenirsUpdate();
    void LoadEpisodeSouvenirs();
    void OnUpdateSouvenirsError();

    Routine ShowSouvenirInternal(SouvenirPtr souvenir);
    Routine LoadPicture(SouvenirPtr souvenir);
    Routine PresentPicture();
    Routine AnimateSouvenir(Ref<RectTransform> picture, Vec2 offset);
    Routine ShowSouvenirBG(float fadeDuration);
    Routine HideSouvenir(float fadeDuration);
    Routine FadeBackground(float from, float to, float duration);
    void PutPictureAway();
    void GiveBackBorrowed();

    Ref<Text> m_UnlockCountText;
    Ref<Image> m_SouvenirImage;
    Ref<Image> m_SouvenirBG;
    Ref<SceneObject> m_PictureSpinner;
    Ref<CustomButton> m_BackButton;
    Ref<ScrollRect> m_ScrollRect;
    LocalizableString m_UnlockDisplay; // {0} of {1}
    LocalizableString m_EpisodeNum;    // {0} season, {1} episode

    std::vector<Ref<SouvenirItemController>> m_Controllers; // in the order of the game database's episodes
    RoutineHandle m_ListWait;

    bool m_IsShowingSouvenir = false;
    RoutineHandle m_SouvenirAnimation;
    // What was loaded for the picture alone, and goes with it.
    std::string m_BorrowedBundle;
    std::string m_BorrowedAsset;
    std::shared_ptr<LoadHandler> m_PictureLoad;
};

} // namespace Velmora
