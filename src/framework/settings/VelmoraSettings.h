/*
 * Hands out the numbers behind the game's decisions, the names of the souvenirs it ships with, a
 * logo and the texts for affinity results. Numbers and names come from one shared record that is
 * loaded at the first access, and their accessors throw if that fails. The four result texts don't
 * touch the record, so they work without it.
 */
#pragma once

#include "framework/records/LocalizableString.h"
#include "framework/settings/CustomProjectSettings.h"

namespace Velmora {

// The tuning of this game's decisions, and what it ships with.
class VelmoraSettings : public CustomProjectSettings<VelmoraSettings> {
public:
    static int unhappyThreshold() { return values().m_UnhappyThreshold; }
    static int neutralThreshold() { return values().m_NeutralThreshold; }
    static int happyThreshold() { return values().m_HappyThreshold; }

    // How long an answer must be held, in seconds.
    static float simpleDecisionDuration() { return values().m_SimpleDecisionDuration; }
    static float affinityChoiceDuration() { return values().m_AffinityChoiceDuration; }
    static float affinityCheckDuration() { return values().m_AffinityCheckDuration; }
    static float crucialChoiceDuration() { return values().m_CrucialChoiceDuration; }
    static float sceneChangeDuration() { return values().m_SceneChangeDuration; }

    static const std::vector<std::string>& includedSouvenirNames() { return values().m_IncludedSouvenirNames; }
    // The record holds only a name; the sprite is requested from the resources at each call.
    static std::shared_ptr<Sprite> chineseLogo() { return AppResources::Sprite(values().m_ChineseLogo); }

    // The result is a finished string in the language of the moment, so one that was kept has to
    // be fetched again after a change of language.
    static std::string affinityCheckSuccessText() { return Localize("VLMS.AChe.Succ"); }
    static std::string affinityCheckFailureText() { return Localize("VLMS.AChe.Fail"); }
    static std::string affinityChoiceSuccessText() { return Localize("VLMS.ACho.Succ"); }
    static std::string affinityChoiceFailureText() { return Localize("VLMS.ACho.Fail"); }

    RECORD(m_UnhappyThreshold, m_NeutralThreshold, m_HappyThreshold, m_SimpleDecisionDuration, m_AffinityChoiceDuration,
           m_AffinityCheckDuration, m_CrucialChoiceDuration, m_SceneChangeDuration, m_IncludedSouvenirNames,
           m_ChineseLogo)

private:
    // The defaults rise in steps of 5. Callers get the bare numbers and decide themselves how a
    // score equal to a threshold counts.
    int m_UnhappyThreshold = 0;
    int m_NeutralThreshold = 5;
    int m_HappyThreshold = 10;
    // All five durations start at 0.8 but are separate fields, so each can be tuned alone.
    float m_SimpleDecisionDuration = 0.8f;
    float m_AffinityChoiceDuration = 0.8f;
    float m_AffinityCheckDuration = 0.8f;
    float m_CrucialChoiceDuration = 0.8f;
    float m_SceneChangeDuration = 0.8f;
    std::vector<std::string> m_IncludedSouvenirNames;
    std::string m_ChineseLogo; // the name of a resource
};

} // namespace Velmora
