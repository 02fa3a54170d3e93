/*
 * Makes a new sheet for each question and answers from OnDestroy. Close only notes the choice and
 * starts the hide animation; the end of that animation destroys the sheet, which then passes the
 * choice on.
 */
#include "store/PurchaseSheet.h"

#include "engine/device/Input.h"
#include "engine/ui/Text.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/InputManager.h"
#include "store/OfferTexts.h"

namespace Velmora {

void PurchaseSheet::Ask(const ProductInfo& product, Callback<bool> onAnswer)
{
    PurchaseSheet& sheet = Build(SceneObject::Create("PurchaseSheet", false));
    s_Shown = sheet;
    sheet.m_OnAnswer = std::move(onAnswer);
    sheet.m_PriceText->setText(OfferTexts::Price(product.price, product.currencyCode));
    sheet.m_Animation->onHide += Bind(&sheet.object(), &SceneObject::Destroy);
    sheet.m_Animation->ResetShow();
    sheet.m_Animation->Show();
}

void PurchaseSheet::OnUpdate()
{
    if (!Input::backPressed())
        return;
    // The key is used up even while input is off, so nothing beneath the sheet reacts to it.
    Input::ConsumeBack();
    if (InputManager::IsInputEnabled())
        Close(false);
}

void PurchaseSheet::Close(bool isConfirmed)
{
    m_IsConfirmed = isConfirmed;
    m_Animation->ResetHide();
    m_Animation->Hide();
}

} // namespace Velmora
