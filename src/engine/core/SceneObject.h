#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// Whether a search through the tree also looks at inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

// A node of a scene's tree. It owns its components and its children.
// Pointers that its searches return are for use on the spot; keep a Ref.
class SceneObject final : public Object {
public:
    // A new object at the top of the active scene.
    static SceneObject& Create(std::string name, bool active = true);
    SceneObject& CreateChild(std::string name, bool active = true);

    // Takes effect at once, for the children too; the memory lasts until the end of the frame.
    void Destroy();

    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }

    // 0 to 31: a camera draws the layers of its mask. A new child starts on its parent's layer.
    int layer() const { return m_Layer; }
    void setLayer(int layer) { m_Layer = layer; }

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }

    void SetActive(bool active);
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }

    // The top objects of a scene are children of its root.
    SceneObject* parent() const { return m_Parent; }
    void SetParent(SceneObject& parent);               // keeps the local transform
    bool IsChildOf(const SceneObject& ancestor) const; // at any depth, or the object itself

    size_t childCount() const { return m_Children.size(); }
    SceneObject& GetChild(size_t index) const { return *m_Children.at(index); }
    SceneObject* FindChild(std::string_view name) const; // at any depth, active or not
    void DestroyChildren();

    // Later siblings are drawn over earlier ones. An index past the end means last.
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);

    // Not to be held across anything that may add, move or destroy objects.
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_Children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Adopt(std::move(owned), Component::PhasesOf<T>());
        return component;
    }

    // T may be a base class or an interface.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }

    // These three look at the object itself first, whether it is active or not.
    template <class T>
    T* GetComponentInParent() const
    {
        T* match = GetComponent<T>();
        return match || !m_Parent ? match : m_Parent->GetComponentInParent<T>();
    }

    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const
    {
        T* match = GetComponent<T>();
        for (size_t i = 0; !match && i < m_Children.size(); ++i) {
            if (m_Children[i]->IsFoundBy(search))
                match = m_Children[i]->GetComponentInChildren<T>(search);
        }
        return match;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> matches;
        Collect(matches, search);
        return matches;
    }

private:
    friend class Component;
    friend class SceneManager;

    SceneObject(std::string name, SceneObject* parent, bool active);

    bool IsFoundBy(Search search) const { return m_ActiveSelf || search == Search::IncludeInactive; }

    template <class T>
    void Collect(std::vector<T*>& matches, Search search) const
    {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                matches.push_back(match);
        }
        for (const auto& child : m_Children) {
            if (child->IsFoundBy(search))
                child->Collect(matches, search);
        }
    }

    void Adopt(std::unique_ptr<Component> component, Component::PhaseSet phases);
    void RefreshActivity();
    void SpreadActivity(bool active, std::vector<Component*>& affected);
    void MarkDestroyed();
    void RetireTree();
    std::unique_ptr<SceneObject> Detach();

    std::string m_Name;
    SceneObject* m_Parent;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Transform m_Transform{*this};
    int m_Layer = 0;
    bool m_ActiveSelf;
    bool m_ActiveInHierarchy;
    bool m_Destroyed = false;
};

template <class T>
T* Component::GetComponent() const
{
    return object().GetComponent<T>();
}

} // namespace Velmora
