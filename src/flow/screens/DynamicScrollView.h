#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace Velmora {

class Image;
class Text;
struct Sprite;

// A plain row of a list.
class ListItemController : public Component {
public:
    Ref<Image> icon;
    Ref<Text> title; // its template's text is a format: {0} is the title
    Ref<Text> description;
};

// Base of the screens that show a scrolling list of rows, all made from one template.
class DynamicScrollView : public Component {
public:
    Ref<SceneObject> contentPanel;
    Resources::Template rowTemplate;

    // For a template that has a ListItemController.
    ListItemController& CreateListController(std::shared_ptr<Sprite> sprite, const std::string& title,
                                             const std::string& description);
    void UpdateContentPanel(Vec2 size);

protected:
    // A new row at the end of the list.
    SceneObject& CreateRow();
};

} // namespace Velmora
