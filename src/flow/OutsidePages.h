#pragma once

#include "framework/settings/CustomProjectSettings.h"

namespace Velmora {

struct CommunityPage {
    std::string applicationLink; // tried first, where there is one
    std::string webPage;

    RECORD(applicationLink, webPage)
};

struct CommunityPages {
    CommunityPage forum;
    CommunityPage pictures;
    CommunityPage news;
    CommunityPage chineseNews;
    CommunityPage chineseVideos;

    RECORD(forum, pictures, news, chineseNews, chineseVideos)
};

// The addresses of the pages that the game opens in the browser.
class OutsidePages : public CustomProjectSettings<OutsidePages> {
public:
    static const std::string& storePage() { return values().m_StorePage; }
    static const std::string& privacyPolicy() { return values().m_PrivacyPolicy; }
    static const std::string& termsOfUse() { return values().m_TermsOfUse; }
    static const std::string& playerSurvey() { return values().m_PlayerSurvey; }
    static const std::string& encyclopedia() { return values().m_Encyclopedia; } // an article's name goes after it
    static const std::string& supportSite() { return values().m_SupportSite; }
    // By which the support site knows the game.
    static const std::string& supportToken() { return values().m_SupportToken; }
    static const CommunityPages& community() { return values().m_Community; }

    RECORD(m_StorePage, m_PrivacyPolicy, m_TermsOfUse, m_PlayerSurvey, m_Encyclopedia, m_SupportSite, m_SupportToken,
           m_Community)

private:
    std::string m_StorePage;
    std::string m_PrivacyPolicy;
    std::string m_TermsOfUse;
    std::string m_PlayerSurvey;
    std::string m_Encyclopedia;
    std::string m_SupportSite;
    std::string m_SupportToken;
    CommunityPages m_Community;
};

} // namespace Velmora
