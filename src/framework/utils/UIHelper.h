#pragma once

#include "engine/core/Math.h"

namespace Velmora {

class HorizontalLayoutGroup;
class RectTransform;

namespace UIHelper {

// Changes the pivot and leaves the rectangle where it is.
void SetPivotInPlace(Vec2 pivot, RectTransform& rect);

// For a row of an icon and a label with a size fitter: one that has grown to maxWidth or more is frozen at that
// width, and its label shrinks to fit.
void SetMaxGroupWidth(float maxWidth, HorizontalLayoutGroup& group);
// Lets the row follow its content again.
void ActivateFlexibleGroup(HorizontalLayoutGroup& group);

} // namespace UIHelper
} // namespace Velmora
