#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class PuppetModel;

// Moves a model's mouth as if it spoke, through its parameter "Talk".
class PuppetMouth : public Component {
public:
    explicit PuppetMouth(PuppetModel& model);

    // At a speed of pi the mouth opens once a second.
    void StartTalking(float speed);
    // The mouth then closes softly.
    void StopTalking() { m_IsTalking = false; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SetOpening(float opening);

    Ref<PuppetModel> m_Model;
    bool m_IsTalking = false;
    float m_Speed = 0;
    float m_Phase = 0;
    float m_Opening = 0;
};

} // namespace Velmora
