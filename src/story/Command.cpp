/*
 * Carries a command from its start to its hand-back. Execute raises the flag and the start event
 * before OnEnter; Continue raises the end event before OnExit and clears the flag last. The
 * delayed variants run as routines.
 */
#include "story/Command.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"
#include "engine/text/Culture.h"
#include "story/Story.h"

namespace Velmora {

Ref<Story> Command::GetStory() const
{
    // Looked up on first use and then kept; a search that found nothing is repeated at the next
    // call.
    if (!m_Story)
        m_Story = object().GetComponentInParent<Story>();
    return m_Story;
}

std::string Command::className() const
{
    return TypeName(typeid(*this));
}

void Command::Execute()
{
    // Set before OnEnter, which may call Continue at once. Set afterwards, the flag would stay
    // true for a finished command.
    m_IsExecuting = true;
    onCommandStart(*this);
    OnEnter();
}

void Command::Continue()
{
    onCommandEnd(*this);
    OnExit();
    m_IsExecuting = false;
}

Routine Command::Continue(float delay)
{
    co_await Seconds(delay);
    m_IsExecuting = false;
}

void Command::ContinueAfter(float delay)
{
    StartRoutine(WaitThenContinue(delay));
}

Routine Command::WaitThenContinue(float delay)
{
    co_await Seconds(delay);
    Continue();
}

Action Command::continuation()
{
    // The lambda picks the overload of Continue that takes no delay.
    return Bind(this, [this] { Continue(); });
}

std::string Command::GetStoryLocalizationId() const
{
    return GetStory()->locID();
}

int Command::CompareTo(const Command& other) const
{
    // Gives -1, 0 or 1 without a subtraction that could overflow: 3 against 5 is 0 - 1.
    return (commandIndex > other.commandIndex) - (commandIndex < other.commandIndex);
}

bool Command::Find(std::string_view searchText) const
{
    return Strings::Parse<int32_t>(Strings::Trim(searchText)) == itemId;
}

bool Command::ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    const Culture& culture = Culture::Invariant();
    return culture.ToLower(text).find(culture.ToLower(part)) != std::string::npos;
}

} // namespace Velmora
