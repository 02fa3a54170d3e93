#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

class Image;
class RectTransform;
class Text;
struct Sprite;

// The phone that slides in for a call, and stays while it lasts.
class PhoneView final : public Component {
public:
    // Makes the hidden phone in a parent that covers the screen.
    static PhoneView& Build(SceneObject& parent);

    // A new call, which waits for the player to answer it or to place it.
    void ShowPhone(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName, Action onAnswered,
                   bool outgoingCall);
    // A call that is already under way.
    void ShowPhone(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName);
    void HidePhone();

    // Until the phone has slid out.
    bool isPhonecallOccuring() const { return m_IsPhonecallOccuring; }

private:
    void BeginCall(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName, const LocalizableString& status);
    void OnCallButton();
    void Connect();
    Routine PlaceCall();
    Routine Vibrate();
    Routine SlideOut();
    void OnLanguageChanged();
    float OffscreenX() const;

    Ref<Image> m_Portrait;
    Ref<SceneObject> m_CallButton;
    Ref<Text> m_CharacterText;
    Ref<Text> m_CallStatusText;
    Ref<RectTransform> m_PhoneTransform;
    LocalizableString m_StartCall;
    LocalizableString m_IncomingCall;
    LocalizableString m_Calling;

    bool m_IsPhonecallOccuring = false;
    bool m_IsOutgoing = false;
    bool m_HasAnswered = false;
    Action m_OnAnswered;
    LocalizableString m_CharaName;
    LocalizableString m_CurrentStatusText;
};

} // namespace Velmora
