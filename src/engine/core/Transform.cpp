/*
 * Converts between local and world placement by walking up the parents at each call. Nothing is
 * cached, so a change to an ancestor shows at once.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Velmora {

Vec3 Transform::position() const
{
    const SceneObject* parent = m_Owner.parent();
    if (!parent)
        return localPosition;
    const Transform& outer = parent->transform();
    return {outer.localToWorld().Apply(localPosition), outer.position().z + localPosition.z};
}

void Transform::setPosition(Vec3 position)
{
    const SceneObject* parent = m_Owner.parent();
    if (!parent) {
        localPosition = position;
        return;
    }
    const Transform& outer = parent->transform();
    // Undoes position(): x and y go through the inverse map, while z is a plain sum. With the
    // parent at z 5, a wanted 7 is stored as 2.
    localPosition = {outer.localToWorld().Inverse().Apply(position), position.z - outer.position().z};
}

Affine Transform::localToWorld() const
{
    const Affine local = Affine::Compose(localPosition, localRotation, localScale);
    const SceneObject* parent = m_Owner.parent();
    return parent ? parent->transform().localToWorld() * local : local;
}

} // namespace Velmora
