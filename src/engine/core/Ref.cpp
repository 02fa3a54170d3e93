/*
 * Gives each object a slot in one shared table, and resolves an id only while its generation
 * matches the slot's. Construction takes a vacant slot, and Retire, called by the destructor at
 * the latest, empties it and raises the generation. Old ids thus stay empty when the slot is
 * reused.
 */
#include "engine/core/Ref.h"

#include "engine/core/TypeName.h"

#include <stdexcept>
#include <vector>

namespace Velmora {
namespace {

struct Slot {
    Object* tenant = nullptr;
    // Starts at 1 because an id of generation 0 names nobody.
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> vacant;
};

// Never freed, so that references in other statics stay usable while the process exits.
ObjectTable& Table()
{
    static auto* table = new ObjectTable;
    return *table;
}

} // namespace

Object* ObjectId::Resolve() const
{
    if (generation == 0)
        return nullptr;
    const Slot& entry = Table().slots[slot];
    return entry.generation == generation ? entry.tenant : nullptr;
}

Object::Object()
{
    ObjectTable& table = Table();
    if (table.vacant.empty()) {
        table.vacant.push_back(static_cast<uint32_t>(table.slots.size()));
        table.slots.emplace_back();
    }
    const uint32_t slot = table.vacant.back();
    table.vacant.pop_back();
    table.slots[slot].tenant = this;
    m_Id = {slot, table.slots[slot].generation};
}

Object::~Object()
{
    Retire();
}

void Object::Retire()
{
    // A second call must stop here, or the slot would be listed as vacant twice and given to two
    // objects.
    if (!isAlive())
        return;
    Table().slots[m_Id.slot] = {nullptr, m_Id.generation + 1};
    Table().vacant.push_back(m_Id.slot);
}

void ThrowEmptyRef(const std::type_info& type)
{
    throw std::runtime_error("Went through an empty reference to " + TypeName(type));
}

} // namespace Velmora
