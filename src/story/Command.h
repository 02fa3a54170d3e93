#pragma once

#include "engine/core/Component.h"
#include "engine/core/Record.h"

namespace Velmora {

class Node;
class Story;
class StoryBuilder;
class Texture;

// One step of an episode. The story starts it and then waits until it calls Continue, exactly once.
class Command : public Component {
public:
    // Unique within the episode. A save records it as the place to resume at.
    int32_t itemId = -1;
    int32_t commandIndex = 0;

    Event<Command&> onCommandStart; // before the command's work starts
    Event<Command&> onCommandEnd;   // when it hands back, before OnExit

    Ref<Node> node() const { return m_Node; }
    Ref<Story> GetStory() const;
    // "Dialogue": what episodes and the server call this kind of command.
    std::string className() const;

    // The character that must be loaded before the command runs; empty for none.
    virtual std::string requiredCharacter() const { return {}; }
    // Whether the player sees, reads or answers something. Those that only set the stage, or choose the way, may run
    // while the screen is still covered.
    virtual bool isShown() const { return true; }

    bool isExecuting() const { return m_IsExecuting; }
    void setIsExecuting(bool isExecuting) { m_IsExecuting = isExecuting; }

    // For the story's loop only.
    void Execute();
    void Continue();
    // Lets the story go on after the delay, without the end event and without OnExit.
    Routine Continue(float delay);

    virtual std::string GetStoryLocalizationId() const;

    // For the tools that edit and check episodes.

    std::string errorMessage;
    float executingIconTimer = 0;

    virtual int CompareTo(const Command& other) const;
    virtual void OnCommandAdded(Node& /*parent*/) {}
    virtual void OnCommandRemoved(Node& /*parent*/) {}
    virtual void GetConnectedBlocks(std::vector<Ref<Node>>& /*blocks*/) const {}
    virtual std::string GetSummary() const { return GetError(); }
    virtual std::shared_ptr<Texture> GetThumbnail() const { return nullptr; }
    virtual std::string GetError() const { return {}; }
    virtual Color GetButtonColor() const { return {1, 1, 1, 1}; }
    virtual bool IsPropertyVisible(std::string_view /*propertyName*/) const { return true; }
    virtual bool IsReorderableArray(std::string_view /*propertyName*/) const { return false; }
    virtual bool Find(std::string_view searchText) const;

    RECORD(itemId)

protected:
    // Turns the names that the author wrote into references, once every block of the episode exists.
    virtual void Connect(StoryBuilder& /*builder*/) {}
    virtual void OnEnter() {}
    virtual void OnExit() {}

    // Hands back after this many seconds of game time.
    void ContinueAfter(float delay);
    // Continue, as a completion callback.
    Action continuation();

    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);

private:
    friend class Node;
    friend class StoryBuilder;

    Routine WaitThenContinue(float delay);

    Ref<Node> m_Node;
    mutable Ref<Story> m_Story;
    bool m_IsExecuting = false;
};

// Whether the command is a T itself, and not of a class derived from T.
template <class T>
bool IsExactly(const Command* command)
{
    return command && typeid(*command) == typeid(T);
}

} // namespace Velmora
