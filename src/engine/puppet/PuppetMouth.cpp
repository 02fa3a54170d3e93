/*
 * Each update advances a phase, derives the opening it asks for and moves the mouth towards it at
 * a limited speed; silence asks for 0, so the same limit closes the mouth softly.
 */
#include "engine/puppet/PuppetMouth.h"

#include "engine/core/Time.h"
#include "engine/puppet/PuppetModel.h"

#include <array>

namespace Velmora {

namespace {

constexpr std::string_view TALK_PARAMETER = "Talk";

// How wide one syllable after another opens. Even ones would look like chewing.
constexpr std::array SYLLABLES{0.5f, 0.3f, 0.62f, 0.24f, 0.42f, 0.56f, 0.2f};

constexpr float MAX_OPENING_SPEED = 8; // per second

} // namespace

PuppetMouth::PuppetMouth(PuppetModel& model) : m_Model(model) {}

void PuppetMouth::StartTalking(float speed)
{
    m_IsTalking = true;
    // A negative phase could not be turned into an index.
    m_Speed = std::abs(speed);
}

void PuppetMouth::OnUpdate()
{
    float wanted = 0;
    if (m_IsTalking) {
        // Each half wave is one syllable, and the phase wraps after all seven. At phase 4 the
        // quotient is 1.27, so syllable 1 opens to |sin 4| * 0.3, about 0.23.
        m_Phase = std::fmod(m_Phase + m_Speed * Time::deltaTime(), PI * SYLLABLES.size());
        wanted = std::abs(std::sin(m_Phase)) * SYLLABLES[static_cast<size_t>(m_Phase / PI) % SYLLABLES.size()];
    }
    const float step = MAX_OPENING_SPEED * Time::deltaTime();
    SetOpening(std::clamp(wanted, m_Opening - step, m_Opening + step));
}

void PuppetMouth::OnDisable()
{
    StopTalking();
    SetOpening(0);
}

void PuppetMouth::SetOpening(float opening)
{
    m_Opening = opening;
    if (m_Model)
        m_Model->SetParameter(TALK_PARAMETER, opening);
}

} // namespace Velmora
