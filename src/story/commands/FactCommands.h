#pragma once

#include "story/commands/Link.h"

#include <functional>

namespace Velmora {

// Records that something has happened. The fact travels with the next save.
class SaveFact : public Command {
public:
    std::string fact;

    std::string GetSummary() const override { return "Save fact: " + fact; }
    bool isShown() const override { return false; }
    Color GetButtonColor() const override { return Color::FromBytes(47, 168, 152); }
    bool Find(std::string_view searchText) const override { return ContainsIgnoringCase(fact, searchText); }

    DERIVED_RECORD(Command, fact)

protected:
    void OnEnter() override;
};

// Records several facts.
class TokenSave : public Command {
public:
    std::string GetSummary() const override;
    bool isShown() const override { return false; }
    Color GetButtonColor() const override { return Color::FromBytes(83, 14, 83); }
    bool Find(std::string_view searchText) const override;
    const std::vector<std::string>& tokensToSave() const { return m_TokensToSave; }

    DERIVED_RECORD(Command, m_TokensToSave)

protected:
    void OnEnter() override;

private:
    std::vector<std::string> m_TokensToSave;
};

struct TokenArray {
    std::vector<std::string> tokens;

    RECORD(tokens)
};

// Jumps by the condition of which the most facts are recorded; of equals, the first.
// The first target is for when none is, and the others go with the conditions in order.
class TokenResolver : public Link {
public:
    const std::vector<TokenArray>& conditions() const { return m_Conditions; }
    // The index of the target taken by a reader, given how many of a condition's tokens that reader has recorded.
    size_t ChosenTarget(const std::function<int32_t(const std::vector<std::string>&)>& countFacts) const;
    Color GetButtonColor() const override { return Color::FromBytes(68, 0, 38); }

    DERIVED_RECORD(Link, m_Conditions)

protected:
    void OnEnter() override;

private:
    std::vector<TokenArray> m_Conditions;
};

} // namespace Velmora
