#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace Velmora {

// The files that one asset is stored as: a plain file name ("left.webp") and its bytes.
using AssetFiles = std::map<std::string, std::string, std::less<>>;

// Pictures decoded when first needed cost no memory until then, and their time then.
enum class PictureDecoding { Now, WhenNeeded };

// A shared asset of any type, or none. Any `std::shared_ptr` converts to it.
class Asset {
public:
    Asset() = default;

    template <class T>
    Asset(std::shared_ptr<T> object) : m_Object(std::move(object)), m_Type(&typeid(T))
    {
    }

    // Null when there is no asset or its type is not exactly T.
    template <class T>
    std::shared_ptr<T> As() const
    {
        return m_Object && *m_Type == typeid(T) ? std::static_pointer_cast<T>(m_Object) : nullptr;
    }

    explicit operator bool() const { return m_Object != nullptr; }

private:
    std::shared_ptr<void> m_Object;
    const std::type_info* m_Type = nullptr;
};

} // namespace Velmora
