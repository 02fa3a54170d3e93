#pragma once

#include "engine/ui/Pointer.h"

namespace Velmora {

class Image;

// A value in a range, shown by how much of an image is filled. An interactable one follows the finger.
class Slider final : public PressHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool interactable = false;
    Ref<Image> fill;
    Event<float> onValueChanged;

    float value() const { return m_Value; }
    void setValue(float value); // clamped to the range
    float normalizedValue() const { return InverseLerp(minValue, maxValue, m_Value); }

    void OnPointerDown(const PointerEvent& event) override { OnPointerMove(event); }
    void OnPointerMove(const PointerEvent& event) override;

private:
    void OnEnable() override { ShowValue(); }
    void ShowValue();

    float m_Value = 0;
};

} // namespace Velmora
