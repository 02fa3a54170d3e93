/*
 * Makes list rows from the template and fills in the plain ones; the content panel's size is left
 * to the caller.
 */
#include "flow/screens/DynamicScrollView.h"

#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Velmora {

SceneObject& DynamicScrollView::CreateRow()
{
    // The row is created inactive and switched on only after the template has filled it, so it is
    // never active half built.
    SceneObject& row = contentPanel->CreateChild("Row", false);
    RectTransform::Of(row);
    rowTemplate(row);
    row.SetActive(true);
    return row;
}

ListItemController& DynamicScrollView::CreateListController(std::shared_ptr<Sprite> sprite, const std::string& title,
                                                            const std::string& description)
{
    const Ref<ListItemController> row = CreateRow().GetComponent<ListItemController>();
    row->icon->sprite = std::move(sprite);
    // The format is overwritten by its own result, so a row can be titled this way only once.
    row->title->setText(Format(row->title->text(), title));
    row->description->setText(description);
    return *row;
}

void DynamicScrollView::UpdateContentPanel(Vec2 size)
{
    RectTransform::Of(*contentPanel).sizeDelta = size;
}

} // namespace Velmora
