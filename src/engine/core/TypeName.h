#pragma once

#include <string>
#include <typeinfo>

namespace Velmora {

// A class's name without its namespace: "FlowManager".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace Velmora
