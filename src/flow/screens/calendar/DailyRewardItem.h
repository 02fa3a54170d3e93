#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class AnimationGraphic;
class CanvasGroup;
class Image;
class Text;

// One day of the calendar.
class DailyRewardItem final : public Component {
public:
    enum class Type { Future, Bonus, Stamped, Today };

    // A new cell at the end of the grid. Today's has a Button among its children.
    static DailyRewardItem& Build(SceneObject& grid, Type type, bool boosted);

    void SetDayAndAmount(int day, int64_t amount);

    // These two are for today's cell. The second leaves it as the first does, at once.
    void PlayStampAnimation(Action onComplete) { StartRoutine(StampAnimation(std::move(onComplete))); }
    void ShowStamped();

private:
    void OnEnable() override;
    void OnDisable() override;

    void PlayTodayAnimation();
    Routine StampAnimation(Action onComplete);
    void PoseStamp(float scale, float alpha, float rotation);

    Type m_Type = Type::Future;
    Ref<Text> m_Day;
    Ref<Text> m_Amount;
    Ref<Image> m_Stamp;
    Ref<Image> m_BackStamp; // the ripple of the blow
    float m_WaitAfterStampAnim = 0.2f;
    Ref<AnimationGraphic> m_TodayAnimation;
    Ref<CanvasGroup> m_TodayCanvasGroup;
    float m_InitialStampRotation = 0;
    float m_InitialStampScale = 1;
};

} // namespace Velmora
