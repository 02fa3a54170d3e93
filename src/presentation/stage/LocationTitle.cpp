/*
 * Fills the title card with a place's name, description and scene count, and fades it in and out
 * through the alpha of its CanvasGroup. The object is active only from the start of a fade-in to
 * the end of a fade-out.
 */
#include "presentation/stage/LocationTitle.h"

#include "engine/ui/Text.h"
#include "framework/easing/Tweenf.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

void LocationTitle::OnCreate()
{
    m_CanvasGroup = GetComponent<CanvasGroup>();
    object().SetActive(false);
}

void LocationTitle::SetLocationAndDisplay(std::string name, std::string description, uint32_t progression)
{
    m_LocationName->setText(name);
    m_LocationDesc->setText(description);
    m_SceneCounter->setText(Localize("UI.SceneCounter.SceneChanges", progression));
    OnDisplay();
}

void LocationTitle::OnDisplay()
{
    object().SetActive(true);
    // Two fades at once would both write the alpha, so a running one is stopped first.
    StopAllRoutines();
    StartRoutine(Fade(0, 1));
}

void LocationTitle::FadeAway()
{
    StopAllRoutines();
    StartRoutine(Fade(1, 0));
}

Routine LocationTitle::Fade(float from, float to)
{
    co_await Tweenf::Update([this](float alpha) { m_CanvasGroup->alpha = alpha; }, FADE_TIME, from, to);
    if (to == 0)
        object().SetActive(false);
}

} // namespace Velmora
