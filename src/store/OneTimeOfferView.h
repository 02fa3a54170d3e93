#pragma once

#include "framework/View.h"
#include "store/OfferView.h"

namespace Velmora {

// What a player who has run out of energy is offered before the store. A refusal is final.
class OneTimeOfferView final : public View<OneTimeOfferView, OfferView> {
public:
    static void Build(SceneObject& root);

    // False when no offer applies. Otherwise it switches input on once the offer shows, which may be at once; and if
    // the price is not to be had, it opens the energy store instead.
    bool RequestShow() { return model().Initialize(); }
    // Brings the active offer back if another pop-up has taken its place. One whose price is on its way shows when
    // the price comes.
    void ShowActiveOffer();

private:
    void OnCreate() override;

    OneTimeOfferModel& model() const { return *GetComponent<OneTimeOfferModel>(); }
    Look look() const override { return {}; }
    void OnAccept() override { model().Accept(); }
    void OnDecline() override;
    void OnFinished() override;
    void OnUnavailable() override;
    void ReportDecline();
    void OnDeclineUnanswered();
};

} // namespace Velmora
