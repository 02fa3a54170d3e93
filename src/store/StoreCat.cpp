#include "store/StoreCat.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "presentation/UIMeshModel.h"

namespace Velmora {

void StoreCat::OnCreate()
{
    BuildModel(); // only now, as most screens that hold the cat never show it
    m_Animator = GetComponent<Animator>();
    if (m_Animator)
        m_Animator->setEnabled(false);
}

// The first pose is not yet worked out in the first frame.
Routine StoreCat::Appear()
{
    m_Initialized = true;
    co_await NextFrame();
    SetDrawn(enabled());
}

void StoreCat::OnEnable()
{
    SetDrawn(m_Initialized);
    if (m_Animator)
        m_Stepping = StartRoutine(Step());
}

void StoreCat::OnDisable()
{
    SetDrawn(false);
    m_Stepping.Stop();
}

void StoreCat::SetDrawn(bool drawn)
{
    if (m_MeshModelObject)
        m_MeshModelObject->object().SetActive(drawn);
}

Routine StoreCat::Step()
{
    for (double previous = Time::unscaledTime();;) {
        const double now = Time::unscaledTime();
        m_Animator->Update(static_cast<float>(now - std::exchange(previous, now)));
        co_await RealSeconds(WAIT);
    }
}

} // namespace Velmora
