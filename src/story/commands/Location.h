#pragma once

#include "story/Command.h"
#include "story/IResumable.h"

namespace Velmora {

// Opens a place: loads its background, uncovers the screen, pans across and shows the title card.
class Location : public Command, public IResumable {
public:
    enum class Eye { None, OpenEye, WakeUp };
    enum class Destination { Left, Middle, Right };
    enum class FromDirection { Left, Right };
    enum class FadeColor { None, White, Black };

    static constexpr float PAN_SPEED = 8; // seconds

    const std::string& backgroundName() const { return m_BackgroundName; }
    Eye eyeEffet() const { return m_EyeEffect; }

    // From then on it opens the eyes in place of fading in.
    void SetResumeFlag() override { m_Resume = true; }

    std::string GetSummary() const override;
    std::shared_ptr<Texture> GetThumbnail() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override;
    bool Find(std::string_view searchText) const override;

    DERIVED_RECORD(Command, m_EyeEffect, m_Destination, m_From, m_BackgroundName, m_FadeInColor)

protected:
    void OnCreate() override;
    void OnEnter() override;

private:
    Routine Present();
    Routine Uncover(bool hasCharacters);
    Routine ShowTitleCard();
    Destination panStart() const;
    void OnCameraFinishedMoving();

    Eye m_EyeEffect = Eye::None;
    Destination m_Destination = Destination::Left;
    FromDirection m_From = FromDirection::Right; // where a pan to the middle starts
    std::string m_BackgroundName;
    FadeColor m_FadeInColor = FadeColor::Black;
    bool m_Resume = false;
};

ENUM_NAMES(Location::Eye, None, OpenEye, WakeUp)
ENUM_NAMES(Location::Destination, Left, Middle, Right)
ENUM_NAMES(Location::FromDirection, Left, Right)
ENUM_NAMES(Location::FadeColor, None, White, Black)

} // namespace Velmora
