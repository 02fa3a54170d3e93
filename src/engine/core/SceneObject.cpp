/*
 * Maintains the tree of scene objects: who owns whom, which objects are active through all their
 * ancestors, and how a branch is taken down. Later changes of activity pass through
 * RefreshActivity, which updates the flags of the branch before it calls any component. Destroy
 * uses it to switch the branch off, then runs the destroy hooks, retires the nodes and leaves the
 * memory to ComponentLoop.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ComponentLoop.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Velmora {

// Activity is worked out here without telling anyone, as a new object has no components yet. Under
// an inactive parent, an object made with active = true has m_ActiveSelf true but
// m_ActiveInHierarchy false.
SceneObject::SceneObject(std::string name, SceneObject* parent, bool active)
    : m_Name(std::move(name)),
      m_Parent(parent),
      m_Layer(parent ? parent->m_Layer : 0),
      m_ActiveSelf(active),
      m_ActiveInHierarchy(active && (!parent || parent->m_ActiveInHierarchy))
{
}

SceneObject& SceneObject::Create(std::string name, bool active)
{
    return SceneManager::activeScene().CreateChild(std::move(name), active);
}

SceneObject& SceneObject::CreateChild(std::string name, bool active)
{
    return *m_Children.emplace_back(new SceneObject(std::move(name), this, active));
}

void SceneObject::Destroy()
{
    if (m_Destroyed)
        return;
    // The whole branch is marked before any hook runs, so a hook that calls Destroy on part of it
    // returns at once. The mark also makes RefreshActivity work out false.
    MarkDestroyed();
    RefreshActivity();
    for (Component* component : GetComponentsInChildren<Component>(Search::IncludeInactive))
        component->RunDestroy();
    RetireTree();
    // An object without a parent has no owner here to take it from, so it is not handed over for
    // freeing.
    if (m_Parent)
        ComponentLoop::FreeLater(Detach());
}

void SceneObject::DestroyChildren()
{
    // Destroy takes children out of m_Children, and its hooks may destroy siblings too. Hence a
    // list of Refs, each tested before use.
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : m_Children)
        children.emplace_back(*child);
    for (const Ref<SceneObject>& child : children) {
        if (child)
            child->Destroy();
    }
}

void SceneObject::MarkDestroyed()
{
    m_Destroyed = true;
    for (const auto& child : m_Children)
        child->MarkDestroyed();
}

void SceneObject::RetireTree()
{
    // Marked again, since a destroy hook may have added children after MarkDestroyed went through.
    m_Destroyed = true;
    Retire();
    for (const auto& component : m_Components)
        component->Retire();
    for (const auto& child : m_Children)
        child->RetireTree();
}

std::unique_ptr<SceneObject> SceneObject::Detach()
{
    const auto place = m_Parent->m_Children.begin() + static_cast<ptrdiff_t>(siblingIndex());
    // Ownership moves out before the erase, which would otherwise delete the object. m_Parent is
    // cleared last because finding the place needs it.
    std::unique_ptr<SceneObject> self = std::move(*place);
    m_Parent->m_Children.erase(place);
    m_Parent = nullptr;
    return self;
}

void SceneObject::SetActive(bool active)
{
    m_ActiveSelf = active;
    RefreshActivity();
}

// The whole subtree changes first and is told afterwards, so that every hook sees a consistent tree.
void SceneObject::RefreshActivity()
{
    const bool active = m_ActiveSelf && !m_Destroyed && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy)
        return;

    // Two passes: on activation, every component in the list gets RunCreate before the first of
    // them gets RefreshRunning.
    std::vector<Component*> affected;
    SpreadActivity(active, affected);
    for (Component* component : affected) {
        if (active)
            component->RunCreate();
        else
            component->StopAllRoutines();
    }
    for (Component* component : affected)
        component->RefreshRunning();
}

void SceneObject::SpreadActivity(bool active, std::vector<Component*>& affected)
{
    m_ActiveInHierarchy = active;
    for (const auto& component : m_Components)
        affected.push_back(component.get());
    for (const auto& child : m_Children) {
        // A child that is switched off itself stays inactive either way, so its whole branch is
        // passed over.
        if (child->m_ActiveSelf)
            child->SpreadActivity(active, affected);
    }
}

void SceneObject::SetParent(SceneObject& parent)
{
    // Moving an object below its own descendant would cut the branch off from the tree and make it
    // own itself.
    if (m_Destroyed || !m_Parent || m_Parent == &parent || parent.IsChildOf(*this))
        return;
    parent.m_Children.push_back(Detach());
    m_Parent = &parent;
    RefreshActivity();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    return this == &ancestor || (m_Parent && m_Parent->IsChildOf(ancestor));
}

SceneObject* SceneObject::FindChild(std::string_view name) const
{
    for (const auto& child : m_Children) {
        // Goes depth first: a match inside the first child's branch wins over a later direct child
        // of the same name.
        if (SceneObject* found = child->m_Name == name ? child.get() : child->FindChild(name))
            return found;
    }
    return nullptr;
}

size_t SceneObject::siblingIndex() const
{
    if (!m_Parent)
        return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<size_t>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get)
                               - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index)
{
    SceneObject* parent = m_Parent;
    if (!parent)
        return;
    std::unique_ptr<SceneObject> self = Detach();
    auto& siblings = parent->m_Children;
    // The index counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C,
    // and any index from 2 up puts it last.
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())), std::move(self));
    m_Parent = parent;
}

void SceneObject::Adopt(std::unique_ptr<Component> owned, Component::PhaseSet phases)
{
    Component& component = *m_Components.emplace_back(std::move(owned));
    // The object and phases are set before OnAttach, so the hooks find the component already in
    // its place.
    component.m_Object = this;
    component.m_Phases = phases;
    component.OnAttach();
    component.RunCreate();
    component.RefreshRunning();
}

} // namespace Velmora
