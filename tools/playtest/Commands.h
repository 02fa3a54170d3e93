#pragma once

#include "tools/playtest/Session.h"

namespace Velmora::Playtest {

using Words = std::vector<std::string>;

// Double quotes group words, \" is a quote within them, and # starts a comment.
Words SplitWords(std::string_view line);

// Carries out one command, and gives the JSON object of what it has to tell. Throws CommandError when it fails.
std::string Execute(Session& session, const Words& words);

// A line for each command, for --help.
std::string DescribeCommands();

} // namespace Velmora::Playtest
