/*
 * Turns an episode record into a story object with child objects for its effects and blocks.
 * Effects and blocks are created first and entered by name in two maps; only then is each command
 * connected, which looks its targets up in those maps through FindTarget and FindEffect. Faults go
 * to the handler and building continues.
 */
#include "story/StoryBuilder.h"

#include "engine/core/Strings.h"
#include "engine/gfx/ParticleSystem.h"
#include "player/records/EpisodeInfo.h"
#include "story/CommandType.h"
#include "story/Localization.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/StoryObject.h"

namespace Velmora {

StoryBuilder::StoryBuilder(Story& story, FaultHandler onFault) : m_Story(story), m_OnFault(std::move(onFault)) {}

Story& StoryBuilder::Build(const StoryObject& source, FaultHandler onFault)
{
    // The object stays inactive while it is filled, because Story::OnCreate needs the metadata,
    // the Localization component and its file.
    SceneObject& root = SceneObject::Create(source.episode.id, false);
    auto& story = root.AddComponent<Story>();
    root.AddComponent<Localization>();
    story.m_LocalizationFile = source.localizationFile;

    StoryBuilder builder(story, std::move(onFault));
    builder.SetIdentity(source.episode);
    for (const EffectRecord& effect : source.episode.effects)
        builder.AddEffect(effect);

    // Connecting waits until all blocks exist, since a command may jump to a block that comes
    // later in the record.
    std::vector<const Node*> nodes;
    for (const BlockRecord& block : source.episode.blocks)
        nodes.push_back(&builder.AddBlock(block));
    for (const Node* node : nodes)
        builder.ConnectCommands(*node);
    return story;
}

std::string StoryBuilder::Describe(const Node& node)
{
    return fmt::format("block \"{}\"", node.nodeName());
}

std::string StoryBuilder::Describe(const Command& command)
{
    // This needs the node that Append sets, so AddBlock words the fault itself for a command that
    // could not be read.
    return fmt::format("{}, command {} ({})", Describe(*command.node()), command.itemId, command.className());
}

void StoryBuilder::SetIdentity(const EpisodeRecord& episode)
{
    m_Story.m_Title = episode.title;
    m_Story.m_IsSideEpisode = episode.sideEpisode;
    // A side episode keeps the default season and episode of 1, and its id may have any form.
    if (episode.sideEpisode)
        return;

    // "S01E02" becomes "01E02", then "01" and "02", which gives season 1 and episode 2. A part
    // that is not a number counts as 1.
    const std::vector<std::string> numbers = Strings::Split(Strings::Replace(episode.id, "S", ""), 'E');
    m_Story.m_Season = Strings::Parse<uint32_t>(numbers.front()).value_or(1);
    m_Story.m_Episode = Strings::Parse<uint32_t>(numbers.back()).value_or(1);
    // Formatting the numbers again catches ids that can be parsed but are written differently,
    // such as "S1E2".
    if (episode.id != EpisodeInfo::FormatId(m_Story.m_Season, m_Story.m_Episode))
        m_OnFault("the id of a main episode has the form S01E02, and a side episode has \"sideEpisode\": true");
}

void StoryBuilder::AddEffect(const EffectRecord& effect)
{
    SceneObject& object = m_Story.object().CreateChild(effect.name);
    object.transform().setPosition(effect.position);
    auto& particles = object.AddComponent<ParticleSystem>(effect.particles);
    // Activating the story must not set off its effects.
    particles.settings.playOnEnable = false;
    // The first effect of a name stays in the map, so commands that use the name get that one.
    if (!m_Effects.emplace(effect.name, particles).second)
        m_OnFault(fmt::format("two effects are named \"{}\"", effect.name));
}

Node& StoryBuilder::AddBlock(const BlockRecord& block)
{
    auto& node = m_Story.object().CreateChild(block.name).AddComponent<Node>();
    node.itemId = block.itemId;
    // Set directly and not through setNodeName, which would add a number to a repeated name and so
    // hide the fault.
    node.m_NodeName = block.name;
    if (!m_Blocks.emplace(block.name, node).second)
        m_OnFault(fmt::format("two blocks are named \"{}\"", block.name));
    // The first block in the record is where the episode begins.
    if (!m_Story.m_FirstNode)
        m_Story.m_FirstNode = node;

    for (const JsonValue& fields : block.commands) {
        // Caught for each command, so one faulty command does not keep the rest of the block from
        // being added.
        try {
            AddCommand(node, fields);
        } catch (const JsonError& error) {
            const std::string itemId = fields["itemId"].isNumber() ? fields["itemId"].ToText() : "with no itemId";
            m_OnFault(fmt::format("{}, command {}: {}", Describe(node), itemId, error.what()));
        }
    }
    return node;
}

void StoryBuilder::AddCommand(Node& node, const JsonValue& fields)
{
    RecordReader reader(fields);
    std::string className;
    bool enabled = true;
    reader("type", className);
    reader("enabled", enabled);

    const CommandType* type = CommandType::Find(className);
    // Fail leaves by an exception, which AddBlock reports, so type is not null below.
    if (!type)
        fields.Fail(fmt::format("unknown command \"{}\"", className));
    Command& command = type->Add(node.object(), reader);
    reader.Finish();
    // Must be set before the commands are connected, because FindTarget asks whether the command
    // is enabled.
    command.setEnabled(enabled);
    node.Append(command);
}

void StoryBuilder::ConnectCommands(const Node& node)
{
    for (const Ref<Command>& command : node.commandList())
        command->Connect(*this);
}

Ref<Node> StoryBuilder::FindTarget(const Command& command, const std::string& blockName)
{
    if (blockName.empty())
        return nullptr;
    const auto found = m_Blocks.find(blockName);
    if (found == m_Blocks.end()) {
        m_OnFault(fmt::format("{}: unknown target \"{}\"", Describe(command), blockName));
        return nullptr;
    }
    std::vector<Ref<Node>>& outputs = command.node()->m_Outputs;
    // A disabled command still gets its target, but the graph gains no edge from it. The search
    // keeps each output once, however many commands lead there. Outputs must be complete before
    // the story is activated, when Node::OnEnable copies them into the inputs.
    if (command.enabled() && std::ranges::find(outputs, found->second) == outputs.end())
        outputs.push_back(found->second);
    return found->second;
}

Ref<ParticleSystem> StoryBuilder::FindEffect(const Command& command, const std::string& effectName)
{
    const auto found = m_Effects.find(effectName);
    if (found != m_Effects.end())
        return found->second;
    if (!effectName.empty())
        m_OnFault(fmt::format("{}: unknown effect \"{}\"", Describe(command), effectName));
    return nullptr;
}

} // namespace Velmora
