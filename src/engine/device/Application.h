#pragma once

#include <string>

// The running program, as game code sees it.
namespace Velmora::Application {

const std::string& productName();
const std::string& version();
void SetIdentity(std::string productName, std::string version);

// Asks the program to end after this frame.
void Quit();
bool isQuitting();

} // namespace Velmora::Application
