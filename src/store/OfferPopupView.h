#pragma once

#include "framework/View.h"
#include "store/OfferView.h"

namespace Velmora {

// The offer of any container, with its two buttons in the hands of an owner. It pauses the game and leaves it so.
class OfferPopupView final : public View<OfferPopupView, OfferView> {
public:
    static void Build(SceneObject& root);

    // Both return to these values when the pop-up has finished.
    bool showEnergyAmount = true;
    PopupIcons popupIcon = PopupIcons::Energy;

    Event<> onClose; // the offer was granted or closed; not when its price was not to be had
    Event<> onCancelButtonClicked;
    Event<> onValidateButtonClicked;

    OfferPopupModel& model() const { return *GetComponent<OfferPopupModel>(); }

    // False when no offer applies; then onClose does not follow. Nor does it when the price cannot be had.
    bool RequestShow(StoreUtils::StoreID container);
    void Close();

private:
    void OnCreate() override;

    Look look() const override;
    void OnAccept() override { onValidateButtonClicked(); }
    void OnDecline() override { onCancelButtonClicked(); }
    void OnFinished() override { onClose(); }
    void OnUnavailable() override;
    void Clear() override;
};

// What is offered between two episodes. Declining it tells the server nothing.
class BingePackPopupView final : public View<BingePackPopupView> {
public:
    static void Build(SceneObject& root);

    Event<> onClose; // set it before RequestShow

    bool RequestShow();

private:
    OfferPopupView& offerPopup() const { return *GetComponent<OfferPopupView>(); }
    void ConfirmDecline();
};

} // namespace Velmora
