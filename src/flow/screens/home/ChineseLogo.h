#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class Image;
struct Sprite;

// Gives the logo on its object the form for the language, each time it is enabled.
class ChineseLogo final : public Component {
public:
    void UpdateLogo(const std::string& language);
    void OnLanguageChanged(const std::string& language) { UpdateLogo(language); }

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Image> m_ImageComponent;
    std::shared_ptr<Sprite> m_OriginalLogo;
};

} // namespace Velmora
