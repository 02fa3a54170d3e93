/*
 * Fits the row to its maximum width again whenever the localizer among its children reports a new
 * text.
 */
#include "flow/layout/FlexibleGroupResizer.h"

#include "engine/ui/Canvas.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/utils/UIHelper.h"

namespace Velmora {

void FlexibleGroupResizer::OnCreate()
{
    m_LayoutGroup = GetComponent<HorizontalLayoutGroup>();
    Ref(object().GetComponentInChildren<UITextLocalizer>())->onTextUpdated +=
        Bind(this, &FlexibleGroupResizer::ResizeGroup);
}

void FlexibleGroupResizer::OnDisable()
{
    if (m_LayoutGroup) // not while the object is being destroyed
        UIHelper::ActivateFlexibleGroup(*m_LayoutGroup);
}

void FlexibleGroupResizer::ResizeGroup(const std::string&)
{
    // The order matters: the group is made flexible again and laid out with the new text before
    // the limit is applied.
    UIHelper::ActivateFlexibleGroup(*m_LayoutGroup);
    Canvas::UpdateLayouts();
    UIHelper::SetMaxGroupWidth(maxWidth, *m_LayoutGroup);
}

} // namespace Velmora
