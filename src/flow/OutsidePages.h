#pragma once

#include "framework/settings/CustomProjectSettings.h"

namespace Velmora {

// The addresses of the pages that the game opens in the browser.
class OutsidePages : public CustomProjectSettings<OutsidePages> {
public:
    static const std::string& storePage() { return values().m_StorePage; }
    static const std::string& privacyPolicy() { return values().m_PrivacyPolicy; }
    static const std::string& termsOfUse() { return values().m_TermsOfUse; }
    static const std::string& socialPage() { return values().m_SocialPage; }
    static const std::string& chineseSocialPage() { return values().m_ChineseSocialPage; }
    static const std::string& playerSurvey() { return values().m_PlayerSurvey; }
    static const std::string& encyclopedia() { return values().m_Encyclopedia; } // an article's name goes after it

    RECORD(m_StorePage, m_SocialPage, m_ChineseSocialPage, m_Encyclopedia, m_PrivacyPolicy, m_TermsOfUse,
           m_PlayerSurvey)

private:
    std::string m_StorePage;
    std::string m_PrivacyPolicy;
    std::string m_TermsOfUse;
    std::string m_SocialPage;
    std::string m_ChineseSocialPage;
    std::string m_PlayerSurvey;
    std::string m_Encyclopedia;
};

} // namespace Velmora
