/*
 * Lets a panel claim the back key, unless an open pop-up comes first.
 */
#include "flow/screens/BackKey.h"

#include "engine/device/Input.h"
#include "flow/PopupView.h"

namespace Velmora {

bool TakeBackKey()
{
    if (!Input::backPressed() || PopupView::GetView()->GetPopup())
        return false;
    Input::ConsumeBack();
    return true;
}

} // namespace Velmora
