#pragma once

#include "framework/records/PopupIcons.h"
#include "store/OfferModel.h"
#include "store/PriceBox.h"

namespace Velmora {

class Image;

// Shows an OfferModel's offer in the modal pop-up, over the paused game, and sees a purchase or a claim through.
// What the two buttons do, and what follows, is up to the subclass.
class OfferView : public Component {
public:
    bool hasActiveOffer() const { return m_Model->Initialized(); }
    // Shows the active offer again.
    void Reprompt();

protected:
    struct Look {
        PopupIcons icon = PopupIcons::Energy;
        bool showsEnergy = true;
        bool hasOwnPicture = true; // otherwise the logo is the modal pop-up's image
    };

    void BuildParts(OfferModel& model);
    void OnCreate() override;

    virtual Look look() const = 0;
    virtual void OnAccept() = 0;
    virtual void OnDecline() = 0;     // the pop-up has closed, and the offer is still active
    virtual void OnFinished() = 0;    // the offer was granted
    virtual void OnUnavailable() = 0; // its price is not to be had
    virtual void Clear();

    void Hide();

private:
    void OnInitializationSuccess();
    void OnInitializationFail();
    void ShowParts(const DynamicOffer& offer, bool hasOwnPicture);
    void OnIAPSuccess();
    void OnIAPSuccessFlow();
    void OnIAPFail(OfferModel::FailReason reason, const std::string& message, int32_t code,
                   const std::string& productId);

    Ref<OfferModel> m_Model;
    Ref<SceneObject> m_Showcase; // holds the picture or the icon, and the effects
    Ref<Image> m_Picture;
    Ref<Image> m_Icon;
    std::vector<Ref<SceneObject>> m_ParticleFX;
    PriceBox m_PriceBox;
    bool m_IAPFailOccured = false;
};

} // namespace Velmora
