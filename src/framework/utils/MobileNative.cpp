#include "framework/utils/MobileNative.h"

#include "engine/device/PluginBridge.h"
#include "engine/gfx/Texture.h"

namespace Velmora {

void MobileNative::Init()
{
    if (m_Initialized)
        return;
    PluginBridge::CallStatic("com.norvane.androidnative.MainActivity", "setCurrentActivity",
                             {PluginBridge::currentActivity()});
    m_Initialized = true;
}

void MobileNative::ShareImageAndText(const std::string& title, const std::string& message, const Texture& image,
                                     const std::string&)
{
    Init();
    PluginBridge::CallStatic("com.norvane.androidnative.Sharing", "shareImageAndText",
                             {title, message, PluginBridge::Bytes{EncodePng(image.Read())}});
}

} // namespace Velmora
