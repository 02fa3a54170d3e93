#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Velmora {

class Object;

// A slot in the table of living objects, and which of the slot's successive tenants is meant.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0 names nobody

    Object* Resolve() const;
    bool operator==(const ObjectId&) const = default;
};

// What scene objects and components have in common: they can be referred to, and they can be gone.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return m_Id; }
    bool isAlive() const { return m_Id.Resolve() != nullptr; }

protected:
    Object();

    // From here on every Ref to this object reads as none.
    void Retire();

private:
    ObjectId m_Id;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

// How one object holds another. Reads as none once its target is destroyed; going through an empty one throws.
// T may be only declared where a Ref<T> is merely stored.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Id(target ? target->id() : ObjectId()) {}
    Ref(T& target) : m_Id(target.id()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_Id(other.id())
    {
    }

    T* get() const { return static_cast<T*>(m_Id.Resolve()); }
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        T* target = get();
        if (!target)
            ThrowEmptyRef(typeid(T));
        return *target;
    }

    explicit operator bool() const { return m_Id.Resolve() != nullptr; }
    ObjectId id() const { return m_Id; }

    // All empty references are equal, whatever they once referred to.
    bool operator==(const Ref& other) const { return m_Id.Resolve() == other.m_Id.Resolve(); }

private:
    ObjectId m_Id;
};

} // namespace Velmora
