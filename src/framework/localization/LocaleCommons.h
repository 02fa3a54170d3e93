#pragma once

#include "framework/records/LocalizableString.h"

// The texts that pop-ups share.
namespace Velmora::LocaleCommons {

inline const LocalizableString YES{"Popup.Btn.Yes"};
inline const LocalizableString YES_STRONG{"Popup.Btn.YesStrong"};
inline const LocalizableString NO{"Popup.Btn.No"};
inline const LocalizableString RETRY{"Popup.Btn.Retry"};
inline const LocalizableString CANCEL{"Popup.Btn.Cancel"};
inline const LocalizableString BACK{"Popup.Btn.Back"};
inline const LocalizableString OK{"Popup.Btn.Ok"};
inline const LocalizableString CLOSE{"Popup.Btn.Close"};
inline const LocalizableString OK_STRONG{"Popup.Btn.OkStrong"};
inline const LocalizableString DISCONNECTED_TITLE{"Popup.Disconnected.Title"};
inline const LocalizableString DISCONNECTED_CONTENT{"Popup.Disconnected.Content"};
inline const LocalizableString ERROR_TITLE{"Popup.Err.Title"};
inline const LocalizableString ERROR_SERVER{"Popup.Err.Server"};

} // namespace Velmora::LocaleCommons
