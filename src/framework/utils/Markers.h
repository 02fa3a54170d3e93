#pragma once

namespace Velmora {

// Marks a setting that maps onto one of the engine's own quality settings.
struct BuiltInVantorAttribute {
    bool IsBuiltInVantorSettings = false;
};

// Reserved names, with no behaviour.
class EnumUtils;
class SettingsBinding;

} // namespace Velmora
