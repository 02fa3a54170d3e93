#pragma once

#include "engine/ui/Layout.h"

namespace Velmora {

// Keeps the row on its object, an icon and a localised label, within a width whatever the label comes to say.
class FlexibleGroupResizer final : public UIBehaviour {
public:
    float maxWidth = 300;

    void ResizeGroup(const std::string& text);

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<HorizontalLayoutGroup> m_LayoutGroup;
};

} // namespace Velmora
