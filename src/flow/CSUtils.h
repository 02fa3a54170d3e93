#pragma once

#include <string>

// Outside pages that are told who the player is. Neither opens while offline, or before the player has an identity.
namespace Velmora::CSUtils {

void OpenSupportPage();
// {0} in the address stands for the player's federated id.
void OpenEpisodeSurveyPage(const std::string& url);

} // namespace Velmora::CSUtils
