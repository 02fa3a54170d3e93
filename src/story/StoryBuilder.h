#pragma once

#include "engine/core/Callback.h"
#include "story/records/EpisodeRecord.h"

#include <unordered_map>

namespace Velmora {

class Command;
class Node;
class ParticleSystem;
class Story;
struct StoryObject;

// Makes an episode's blocks and commands from its record. What is faulty is reported and left out.
class StoryBuilder {
public:
    using FaultHandler = Callback<const std::string&>;

    // The story is on a new, inactive object of the active scene.
    static Story& Build(const StoryObject& source, FaultHandler onFault);

    // Where a fault lies, as its author knows the place: block "Quay", command 4 (Dialogue)
    static std::string Describe(const Node& node);
    static std::string Describe(const Command& command);

    // For Command::Connect. An empty name gives none, and so does an unknown one, which is a fault.

    // The block also becomes an output of the command's own.
    Ref<Node> FindTarget(const Command& command, const std::string& blockName);
    Ref<ParticleSystem> FindEffect(const Command& command, const std::string& effectName);

private:
    StoryBuilder(Story& story, FaultHandler onFault);

    void SetIdentity(const EpisodeRecord& episode);
    void AddEffect(const EffectRecord& effect);
    Node& AddBlock(const BlockRecord& block);
    void AddCommand(Node& node, const JsonValue& fields);
    void ConnectCommands(const Node& node);

    Story& m_Story;
    FaultHandler m_OnFault;
    std::unordered_map<std::string, Ref<Node>> m_Blocks;
    std::unordered_map<std::string, Ref<ParticleSystem>> m_Effects;
};

} // namespace Velmora
