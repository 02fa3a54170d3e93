#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "player/records/EpisodeInfo.h"
#include "store/records/DynamicOffer.h"

namespace Velmora {

class AnimationCoordinator;
class AnimationGraphic;
class Image;
class Text;
class Texture;

// A card of the carousel: a side episode, or the promise of more.
class HomescreenSlideshowItem final : public Component {
public:
    // Each makes a new card at the end of the row.
    static HomescreenSlideshowItem& Build(SceneObject& row);
    static HomescreenSlideshowItem& BuildComingSoon(SceneObject& row);

    void Init(OfferPtr offer, bool isPurchased, uint32_t price);
    void OnClicked();
    void OnComingSoonClicked();

    Ref<AnimationCoordinator> animationComponent() const { return m_AnimationComponent; }
    const OfferPtr& offer() const { return m_Offer; }
    const std::optional<EpisodeInfo>& episode() const { return m_Episode; }
    int32_t slotID() const { return m_Offer->order; }
    bool isPurchased() const { return m_IsPurchased; }
    uint32_t price() const { return m_Price; }
    bool HasNewMark() const { return m_HasNewMark; }

private:
    void OnUpdate() override;

    void DownloadThumbnail();
    void OnThumbnailDownloaded(std::shared_ptr<Texture> texture);
    void OnThumbnailError();
    void OnThumbnailDisplayed();

    // A card is new when its slot sells another product than at the last start, or has been unlocked since.
    void RefreshNewMark();
    void SlotRegisterNewMark() const;
    std::string KeyOf(const char* prefix) const { return prefix + std::to_string(slotID()); }

    Ref<AnimationCoordinator> m_AnimationComponent;
    Ref<SceneObject> m_ThumbnailSpinner;
    Ref<Image> m_Logo;
    Ref<Image> m_DefaultLogo;
    Ref<AnimationGraphic> m_LogoAnimation;
    Ref<Text> m_Title;
    Ref<SceneObject> m_PriceTag;
    Ref<Text> m_PriceText;
    Ref<AnimationCoordinator> m_NewMarkCoordinator;
    Ref<SceneObject> m_LockedUI;
    Ref<Text> m_RequiredCondition;
    Color m_LockedOverlayColor;

    OfferPtr m_Offer;
    std::optional<EpisodeInfo> m_Episode;
    bool m_IsPurchased = false;
    uint32_t m_Price = 0;
    bool m_IsLocked = false;
    bool m_HasNewMark = false;

    // A time rather than a routine, since a download may fail while the menu is still inactive.
    std::optional<double> m_RetryTime;
    float m_RetryDelay = 1;
};

} // namespace Velmora
