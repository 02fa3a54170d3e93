/*
 * Records facts with the Player and picks the next block by them. SaveFact and TokenSave store
 * through Remember, and TokenResolver later counts how many tokens of each condition are recorded.
 * ChosenTarget takes the counting as a function, so it does not depend on the current Player.
 */
#include "story/commands/FactCommands.h"

#include "engine/core/Strings.h"
#include "player/Player.h"
#include "story/CommandType.h"
#include "story/Node.h"

namespace Velmora {

namespace {

constexpr StoryEditingMode MODES = StoryEditingMode::GameDesign | StoryEditingMode::Narrative;

const CommandType FACT(std::type_identity<SaveFact>(), {"Narrative", "Save Fact", "Save a string fact.", MODES});
const CommandType TOKENS(std::type_identity<TokenSave>(),
                         {"Narrative", "Token Save", "Save a string fact (token).", MODES});
const CommandType RESOLVER(std::type_identity<TokenResolver>(), {"Narrative", "Token Resolver", "Description", MODES});

constexpr size_t DEFAULT_TARGET = 0;

void Remember(const std::string& fact)
{
    // An entry left blank is not recorded.
    if (!fact.empty())
        Player::Instance().SaveFact(fact);
}

} // namespace

void SaveFact::OnEnter()
{
    Remember(fact);
    Continue();
}

void TokenSave::OnEnter()
{
    std::ranges::for_each(m_TokensToSave, &Remember);
    Continue();
}

std::string TokenSave::GetSummary() const
{
    return "Token(s) to save: " + Strings::Join(m_TokensToSave, ", ");
}

bool TokenSave::Find(std::string_view searchText) const
{
    return std::ranges::any_of(m_TokensToSave,
                               [&](const std::string& token) { return ContainsIgnoringCase(token, searchText); });
}

size_t TokenResolver::ChosenTarget(const std::function<int32_t(const std::vector<std::string>&)>& countFacts) const
{
    size_t chosen = DEFAULT_TARGET;
    int32_t bestCount = 0;
    for (size_t index = 0; index < m_Conditions.size(); ++index) {
        const int32_t count = countFacts(m_Conditions[index].tokens);
        // Strictly greater, so the first of equals wins and a count of 0 never does. Counts of 0,
        // 2, 2 choose index 1, which is target 2 because target 0 is the default.
        if (count > bestCount) {
            bestCount = count;
            chosen = index + 1;
        }
    }
    return chosen;
}

void TokenResolver::OnEnter()
{
    const size_t chosen =
        ChosenTarget([](const std::vector<std::string>& tokens) { return Player::Instance().CheckFacts(tokens); });
    JumpTo(chosen);
    // JumpTo has already logged the missing target; the default then stands in for it, if there is
    // one.
    if (!target(chosen) && target(DEFAULT_TARGET))
        JumpTo(DEFAULT_TARGET);
    Continue();
}

} // namespace Velmora
