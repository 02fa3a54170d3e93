#include "framework/utils/UIHelper.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Velmora::UIHelper {
namespace {

void SetFlexible(HorizontalLayoutGroup& group, bool flexible)
{
    Ref(group.GetComponent<ContentSizeFitter>())->setEnabled(flexible);
    group.setEnabled(flexible);
}

} // namespace

void SetPivotInPlace(Vec2 pivot, RectTransform& rect)
{
    // Where the anchors are apart, the pivot's place between them moves along and makes up for that much.
    rect.anchoredPosition += (pivot - rect.pivot) * rect.sizeDelta;
    rect.pivot = pivot;
}

void SetMaxGroupWidth(float maxWidth, HorizontalLayoutGroup& group)
{
    const bool fits = maxWidth > group.rectTransform().size().x;
    SetFlexible(group, fits);
    if (fits)
        return;

    group.rectTransform().SetSize(AXIS_X, maxWidth);
    const Ref<Text> text = group.object().GetComponentInChildren<Text>();
    RectTransform& label = text->rectTransform();
    text->style.bestFit = true;
    SetPivotInPlace({0, label.pivot.y}, label);
    label.SetSize(AXIS_X, maxWidth - label.anchoredPosition.x - group.padding.right);
}

void ActivateFlexibleGroup(HorizontalLayoutGroup& group)
{
    SetFlexible(group, true);
}

} // namespace Velmora::UIHelper
