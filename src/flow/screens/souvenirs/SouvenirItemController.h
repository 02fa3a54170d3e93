#pragma once

#include "engine/core/Component.h"

#include <array>

namespace Velmora {

class CustomButton;
class Image;
class SouvenirView;
class Text;
struct Souvenir;

// An episode's row in the gallery: its two souvenirs, and the reward for having both.
class SouvenirItemController final : public Component {
public:
    using SouvenirPtr = std::shared_ptr<const Souvenir>;

    static void Build(SceneObject& row);

    Ref<Text> episodeTitle;

    // Null for a souvenir that is still locked.
    void Fill(const SouvenirPtr& first, const SouvenirPtr& second, SouvenirView& view);
    void OpenReplayPanel();
    void Claim(uint32_t season, uint32_t episode);

private:
    struct Thumbnail {
        Ref<Image> image; // with a Button
        Ref<SceneObject> spinner;
        Ref<SceneObject> lock;
    };

    void FillThumbnail(const Thumbnail& thumbnail, const SouvenirPtr& souvenir);
    void ShowClaimButton(bool isClaimed);
    static void TellClaimed();
    static void TellClaimFailed();

    std::array<Thumbnail, 2> m_Thumbnails;
    Ref<CustomButton> m_ClaimButton;

    Ref<SouvenirView> m_SouvenirView;
    bool m_EpisodeSouvenirsUnlocked = false;
};

} // namespace Velmora
