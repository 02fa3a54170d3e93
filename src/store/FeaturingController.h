#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "store/records/DynamicFeaturing.h"

namespace Velmora {

class AnimationGraphic;
class CustomButton;
class Image;
struct Sprite;

// Advertises one of the stores on the home screen, whose object it shares: the store button takes that store's look,
// and a pop-up shows once in each time window.
class FeaturingController final : public Component {
public:
    static FeaturingController& Build(SceneObject& home, CustomButton& storeButton);
    // Once at each start of the application.
    static void Initialize();

    void Fetch();
    void Display(bool checkAlreadyDisplayed);

    static std::vector<DynamicFeaturing> GetAvailableFeaturings();
    // Of equal priorities, the first.
    static std::optional<DynamicFeaturing> GetMostPriorFeaturing(const std::vector<DynamicFeaturing>& featurings);
    static int32_t GetPeriodId(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity);
    static bool IsFeaturingTimely(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity);

private:
    struct Picture {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };

    // Reads its texts through the featuring's own table, which it refills.
    void ShowPopup(DynamicFeaturing& featuring);
    void OpenSoftStore();
    void OpenHardStore();

    std::vector<Picture> m_Pictures;
    Ref<Image> m_BtnBackground;
    Color m_SoftColor;
    Color m_HardColor;
    Ref<Image> m_BtnImage;
    std::shared_ptr<Sprite> m_SoftIcon;
    std::shared_ptr<Sprite> m_HardIcon;
    Ref<AnimationGraphic> m_BtnAnimation;

    std::optional<DynamicFeaturing> m_Featuring;
};

} // namespace Velmora
