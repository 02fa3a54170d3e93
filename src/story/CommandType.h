#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "story/Command.h"
#include "story/CommandInfoAttribute.h"

namespace Velmora {

// A kind of command that episodes can name. Define one beside the class, whose RECORD lists the authored fields:
//
//     const CommandType TYPE(std::type_identity<Link>(), {"Flow", "Link", "Jumps.", StoryEditingMode::Narrative});
class CommandType {
public:
    template <std::derived_from<Command> T>
    CommandType(std::type_identity<T>, CommandInfoAttribute info)
        : CommandType(TypeName<T>(), std::move(info), &AddAndRead<T>)
    {
    }
    CommandType(const CommandType&) = delete;

    // Null for a name that no class has.
    static const CommandType* Find(std::string_view className);
    // In the order of their class names.
    static std::vector<const CommandType*> All();

    const std::string& className() const { return m_ClassName; }
    const CommandInfoAttribute& info() const { return m_Info; }

    // Adds such a command to a block's object. Throws JsonError if a field cannot be read.
    Command& Add(SceneObject& block, RecordReader& fields) const { return m_Factory(block, fields); }

private:
    using Factory = Command& (*)(SceneObject&, RecordReader&);

    CommandType(std::string className, CommandInfoAttribute info, Factory factory);

    template <class T>
    static Command& AddAndRead(SceneObject& block, RecordReader& fields)
    {
        T& command = block.AddComponent<T>();
        command.VisitFields(fields);
        return command;
    }

    std::string m_ClassName;
    CommandInfoAttribute m_Info;
    Factory m_Factory;
};

// The colour of the commands that belong to the game's design rather than to the telling.
inline constexpr Color DESIGN_BUTTON_COLOR = Color::FromBytes(41, 128, 185);
// The colour of those that bring up a panel for the player to use.
inline constexpr Color PANEL_BUTTON_COLOR = Color::FromBytes(255, 135, 30);

} // namespace Velmora
