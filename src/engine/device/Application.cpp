/*
 * Holds the program's name, version and wish to end. Quit only sets a flag, which nothing here
 * clears; the main loop has to ask isQuitting.
 */
#include "engine/device/Application.h"

namespace Velmora::Application {
namespace {

std::string s_ProductName = PRODUCT_NAME;
std::string s_Version = PRODUCT_VERSION;
bool s_Quitting = false;

} // namespace

const std::string& productName()
{
    return s_ProductName;
}

const std::string& version()
{
    return s_Version;
}

void SetIdentity(std::string productName, std::string version)
{
    s_ProductName = std::move(productName);
    s_Version = std::move(version);
}

void Quit()
{
    s_Quitting = true;
}

bool isQuitting()
{
    return s_Quitting;
}

} // namespace Velmora::Application
