#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class Animator;
class UIMeshModel;

// The store's mascot. It moves in real time, since the game stands still wherever it is seen.
class StoreCat final : public Component {
private:
    static constexpr float WAIT = 1.0f / 30;

    // Stands the mascot in this object's rectangle; with no such character among the resources, nothing.
    void BuildModel();

    void OnCreate() override;
    void OnStart() override { StartRoutine(Appear()); }
    void OnEnable() override;
    void OnDisable() override;

    Routine Appear();
    Routine Step();
    void SetDrawn(bool drawn);

    Ref<UIMeshModel> m_MeshModelObject;
    Ref<Animator> m_Animator;
    RoutineHandle m_Stepping;
    bool m_Initialized = false;
};

} // namespace Velmora
