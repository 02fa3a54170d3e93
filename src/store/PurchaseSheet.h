#pragma once

#include "engine/core/Component.h"
#include "engine/device/Billing.h"

namespace Velmora {

class AnimationCoordinator;
class Text;

// Where a phone would show its own payment sheet, the sandbox shows this one, over everything else.
class PurchaseSheet final : public Component {
public:
    // onAnswer is told whether to buy, once the sheet has gone.
    static void Ask(const ProductInfo& product, Callback<bool> onAnswer);
    static bool isShown() { return static_cast<bool>(s_Shown); }

private:
    static PurchaseSheet& Build(SceneObject& root);

    void OnUpdate() override;
    void OnDestroy() override { m_OnAnswer(m_IsConfirmed); } // a sheet that goes with its scene buys nothing

    void Close(bool isConfirmed);

    static inline Ref<PurchaseSheet> s_Shown;

    Ref<AnimationCoordinator> m_Animation;
    Ref<Text> m_PriceText;
    Callback<bool> m_OnAnswer;
    bool m_IsConfirmed = false;
};

} // namespace Velmora
