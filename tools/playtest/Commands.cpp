/*
 * Turns a line of text into an action on a running Session and a JSON answer. SplitWords cuts the
 * line into words; Execute finds the table entry whose usage starts with the first word, lets
 * Takes check the number of words, and hands a Call to the handler. Handlers mostly read words by
 * index without checking again, so a usage text is syntax as well as help and must match what its
 * handler reads. A handler leaves what it has to tell in Call::answer and reports failure by
 * throwing CommandError, which Try alone turns back into an answer.
 */
#include "tools/playtest/Commands.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/device/Folders.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "presentation/stage/Character.h"
#include "tools/playtest/Ledger.h"
#include "tools/playtest/Look.h"
#include "tools/playtest/Reader.h"
#include "tools/playtest/Sight.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace Velmora::Playtest {
namespace {

using nlohmann::json;

// In seconds of session time. The help text of "await" spells out the 60 s, so the two have to
// change together.
constexpr double DEFAULT_PATIENCE = 60;

// A command being carried out.
struct Call {
    // Both are references, so a Call must not outlive the Execute that made it. Index 0 of words
    // is the command's own name, and arguments start at 1.
    Session& session;
    const Words& words;
    // Stays an empty object for commands with nothing to tell, so the result of Execute is JSON
    // either way.
    std::string answer = "{}";

    // The fallback stands in for a word that is missing, not for one that is malformed: that one
    // throws.
    double Number(size_t index, double fallback = 0) const
    {
        if (index >= words.size())
            return fallback;
        // The test below is written as !(x >= 0) because NaN fails every comparison and is so
        // refused together with negatives; isfinite then refuses infinity.
        const std::optional<double> number = Strings::Parse<double>(words[index]);
        if (!number || !(*number >= 0) || !std::isfinite(*number))
            throw CommandError(fmt::format("\"{}\" is not a number of 0 or more", words[index]));
        return *number;
    }

    // A double beyond the range of uint32_t must not be cast, so fmod wraps it first: 4294967296
    // becomes 1. The cast drops a fraction, so 2.7 seeds like 2.
    Reader SeededReader() const { return {session, static_cast<uint32_t>(std::fmod(Number(1), UINT32_MAX))}; }

    // Looks at the screen at the moment of the call and does not wait. For "drag" both ends are
    // located before the finger goes down, so a target that moves meanwhile is not followed.
    Vec2 Target(size_t index) const
    {
        const std::optional<Vec2> point = Sight().Locate(words[index]);
        if (!point)
            throw CommandError(fmt::format("\"{}\" is not on screen", words[index]));
        return *point;
    }

    // Joins with single spaces, so wider gaps between unquoted words are lost. The word at index
    // has to exist, which the usage texts ensure.
    std::string Rest(size_t index) const
    {
        std::string joined = words[index];
        while (++index < words.size())
            joined += " " + words[index];
        return joined;
    }
};

void Until(Call& call)
{
    call.session.RunUntil([&] { return Sight().Locate(call.words[1]).has_value(); }, call.Number(2, DEFAULT_PATIENCE),
                          fmt::format("\"{}\" is still not on screen", call.words[1]));
}

// A button that is greyed out or busy lets a touch land and does nothing with it.
bool TakesPresses(const SceneObject& target)
{
    const Button* button = target.GetComponent<Button>();
    const CustomButton* animated = target.GetComponent<CustomButton>();
    // A missing component is no obstacle: an object with neither kind of button counts as taking
    // presses.
    return (!button || button->interactable()) && !(animated && animated->locked);
}

// What a patient player does: waits until the thing has come to rest and takes touches, taps it, and sees the click
// out.
void Press(Call& call)
{
    // Shared by the checks below: point keeps the place found by the latest one, and isDisabled
    // why that one failed.
    std::optional<Vec2> point;
    bool isDisabled = false;
    const auto isReady = [&] {
        // The exchange stores the new place and yields the one of the check before. Ready means
        // that both are equal, so the first check cannot succeed, and a target that slides in is
        // not tapped until it has stood still between two checks.
        const std::optional<Vec2> before = std::exchange(point, Sight().Locate(call.words[1]));
        const Ref<SceneObject> target =
            point && InputManager::IsInputEnabled() ? EventSystem::PressTargetAt(*point) : nullptr;
        // Reset at each check, so the message below tells the state at the end of the wait and not
        // one that has passed.
        isDisabled = target && !TakesPresses(*target);
        return target && !isDisabled && point == before;
    };
    // The wait gets an empty message because the reason is known only afterwards; the handler
    // below words it from isDisabled.
    try {
        call.session.RunUntil(isReady, DEFAULT_PATIENCE, "");
    } catch (const CommandError&) {
        throw CommandError(fmt::format("\"{}\" {} after {} s", call.words[1],
                                       isDisabled ? "is a disabled button" : "still cannot be pressed",
                                       DEFAULT_PATIENCE));
    }
    // The last check found a target at this point, so it holds a value here.
    call.session.Tap(*point);
    call.session.RunUntil([] { return !CustomButton::currentlyPushingButton(); }, DEFAULT_PATIENCE,
                          "The click has not ended");
}

void Play(Call& call)
{
    // In seconds, when no limit is given. "proofread" has no such argument in its usage and so
    // runs with this one.
    constexpr double LONGEST_READING = 3600;
    Reader reader = call.SeededReader();
    // "play" and "proofread" share this handler, and the command's own name tells them apart.
    reader.setProofreads(call.words[0] == "proofread");
    reader.PlayUntil(call.words[2], call.Number(3, LONGEST_READING));
}

// Keys go to the field that has the focus; with none, they would go nowhere.
void RequireFocusedField(const Call& call)
{
    if (std::ranges::none_of(SceneManager::FindAll<InputField>(), &InputField::isFocused))
        throw CommandError(fmt::format("No field has the focus for \"{}\": tap one first", call.words[0]));
}

void Type(Call& call)
{
    RequireFocusedField(call);
    Input::PushText(call.Rest(1));
    // The text is only queued by now; the frame lets the game take it in before the next command
    // looks.
    call.session.RunFrame();
}

void PressKey(Session& session, Key key)
{
    Input::PushKey(key);
    session.RunFrame();
}

void Erase(Call& call)
{
    RequireFocusedField(call);
    // Backspace works at the caret, so the caret goes to the end of the text first.
    PressKey(call.session, Key::End);
    // Each key gets a frame of its own. A fraction is ignored: 2.5 erases at 2.5 and 1.5 and stops
    // at 0.5, so two characters go.
    for (double count = call.Number(1); count >= 1; --count)
        PressKey(call.session, Key::Backspace);
}

// "player.gems" and "texts.0.text" are paths, the word at pathIndex. A value that is not JSON is a text.
std::pair<json, json> FoundAndExpected(const Call& call, size_t pathIndex = 1)
{
    // A new look each time, so the handlers that call this in a loop see the current state.
    const json look = json::parse(ToJson(TakeLook(call.session.time())));
    // Dots become the slashes of a JSON pointer: "texts.0.text" turns into "/texts/0/text", where
    // 0 is an index into the list.
    const json::json_pointer path("/" + Strings::Replace(call.words[pathIndex], ".", "/"));
    // A missing field yields a text rather than an error. That lets Await go on waiting for it,
    // and puts the reason into the message of Expect.
    const json found = look.contains(path) ? look[path] : json("(no such field)");

    const std::string text = call.Rest(pathIndex + 1);
    // With false as the third argument, text that is not JSON gives a discarded value instead of
    // an exception.
    const json expected = json::parse(text, nullptr, false);
    // The type of the field decides in doubt: for a text field that holds "12", the word 12 parses
    // as a number but is compared as the text "12". For a number field it stays a number.
    return {found, expected.is_discarded() || (found.is_string() && !expected.is_string()) ? json(text) : expected};
}

void Expect(Call& call)
{
    if (const auto [found, expected] = FoundAndExpected(call); found != expected)
        throw CommandError(fmt::format("{} is {}, not {}", call.words[1], found.dump(), expected.dump()));
}

void Await(Call& call)
{
    constexpr double LOOK_INTERVAL = 0.1;
    // Looks first and then lets time pass, so a value that is already there costs no time. The
    // deadline is tested after the comparison, so the look at the end still counts. A value that
    // comes and goes between two looks can be missed; First is for that.
    for (const double end = call.session.time() + DEFAULT_PATIENCE;; call.session.RunFor(LOOK_INTERVAL)) {
        const auto [found, expected] = FoundAndExpected(call);
        if (found == expected)
            return;
        if (call.session.time() >= end)
            throw CommandError(fmt::format("{} is still {}, not {}, after {} s", call.words[1], found.dump(),
                                           expected.dump(), DEFAULT_PATIENCE));
    }
}

void First(Call& call)
{
    // The pair of found and expected is unpacked into equal_to. The path starts at word 1, and the
    // text from word 2 on is the value.
    call.session.RunUntil([&] { return std::apply(std::equal_to(), FoundAndExpected(call)); }, DEFAULT_PATIENCE,
                          fmt::format("{} never became {}", call.words[1], call.Rest(2)));
}

// Frame by frame: what a glance now and then would miss.
void During(Call& call)
{
    // Seconds are rounded to whole frames. The value is checked before the first frame and after
    // each one, so 2 frames mean 3 checks, and 0 seconds mean one check with no time passing.
    for (auto frames = std::lround(call.Number(1) / VirtualClock::FRAME);; --frames) {
        if (const auto [found, expected] = FoundAndExpected(call, 2); found != expected)
            throw CommandError(fmt::format("{} is {}, not {}", call.words[2], found.dump(), expected.dump()));
        if (frames == 0)
            return;
        call.session.RunFrame();
    }
}

void Absent(Call& call)
{
    if (Sight().Locate(call.words[1]))
        throw CommandError(fmt::format("\"{}\" is on screen", call.words[1]));
}

// A dimming scrim lets a face show through; a card, a bubble or a picture over a good part of it hides it.
void RequireFaces(Call& /*call*/)
{
    constexpr float OPAQUE = 0.8f;
    constexpr float HIDDEN_SHARE = 0.15f;
    // One view of the screen serves for all characters, as no frame runs in between.
    const Sight sight;
    for (const Character* character : SceneManager::FindAll<Character>()) {
        const Rect face = PaintOf(*character, {"face"});
        if (!character->isVisible() || face.isEmpty())
            continue;
        // Each graphic is judged by itself and shares are not added up. On a face of 100 by 200
        // pixels the limit is 3000 square pixels: an opaque card over 60 by 60 of it fails, while
        // two that hide 40 by 60 each pass.
        for (const Sight::Seen& seen : sight.graphics()) {
            const Rect hidden = seen.area.Intersection(face);
            if (seen.alpha >= OPAQUE && !hidden.isEmpty()
                && hidden.width() * hidden.height() > HIDDEN_SHARE * face.width() * face.height())
                throw CommandError(fmt::format("@{} hides the face of {}", seen.graphic->object().name(),
                                               character->sourceDataName()));
        }
    }
}

// A character at the edge of the screen is meant to be cut; one in the centre keeps its body and shoulders within the
// screen and clear of the other one's, and only a gesture may reach beyond.
void RequireFramed(Call& /*call*/)
{
    std::vector<std::pair<const Character*, Rect>> framed;
    for (const Character* character : SceneManager::FindAll<Character>()) {
        // The other parts of the arms are left out on purpose, which is what allows a gesture to
        // cross the edge or the neighbour.
        const Rect paint = PaintOf(*character, {"body", "upperArmL", "upperArmR"});
        if (!HasAny(character->position(), CharacterPosition::CenterPositions) || paint.isEmpty())
            continue;
        if (paint.min.x < 0 || paint.max.x > static_cast<float>(Screen::width()))
            throw CommandError(fmt::format("{} runs off the screen, from {} to {} of {} pixels",
                                           character->sourceDataName(), paint.min.x, paint.max.x, Screen::width()));
        for (const auto& [other, otherPaint] : framed) {
            // The width that both share; below zero it is the gap between them. With one from 100
            // to 500 and the other from 450 to 900 it is 500 - 450 = 50, which fails. Touching
            // edges give 0 and pass.
            const float overlap = std::min(paint.max.x, otherPaint.max.x) - std::max(paint.min.x, otherPaint.min.x);
            if (overlap > 0)
                throw CommandError(fmt::format("{} and {} overlap by {} pixels", other->sourceDataName(),
                                               character->sourceDataName(), overlap));
        }
        // Added after its own comparisons, so a character is not held against itself and each pair
        // is compared once.
        framed.emplace_back(character, paint);
    }
}

// Counts among the events since the last "events", which it leaves as they are.
void Happened(Call& call)
{
    const json events = json::parse(ToJson(call.session.events()));
    if (!events.contains(call.words[1]) || !events[call.words[1]].is_array())
        throw CommandError(fmt::format("There is no list of events called \"{}\"", call.words[1]));
    // An event may carry JSON inside a string, whose quotes dump() writes with backslashes.
    // Without these, a text with plain quotes is found at either level.
    const auto mentions = [&](const json& event) {
        return Strings::Replace(event.dump(), "\\", "").find(call.words[2]) != std::string::npos;
    };
    const auto count = static_cast<double>(std::ranges::count_if(events[call.words[1]], mentions));
    // Without COUNT the expected number is the count itself, but at least 1: 3 matches 3, while 0
    // is held against 1 and fails. With COUNT the match is exact, so 0 demands that there is none.
    if (count != call.Number(3, std::max(count, 1.0)))
        throw CommandError(fmt::format("\"{}\" is among the {} {} times", call.words[2], call.words[1], count));
}

void Shot(Call& call)
{
    if (const Result<> written = Files::Write(call.words[1], EncodePng(Graphics::ReadWindow())); !written)
        throw CommandError(written.error());
}

Path DataFile(const Call& call)
{
    // Appending an absolute path to a folder drops the folder, hence the test for a leading slash.
    // Two dots are refused anywhere in the name, even in "a..b". A name with a subfolder is
    // accepted.
    Path file = Folders::data() / call.words[1];
    if (!std::filesystem::is_regular_file(file) || call.words[1].starts_with('/')
        || call.words[1].find("..") != std::string::npos)
        throw CommandError(fmt::format("The data folder has no file \"{}\"", call.words[1]));
    return file;
}

void Damage(Call& call)
{
    // The half is a whole division: 1001 bytes leave 500, and a single byte leaves an empty file.
    const Path file = DataFile(call);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

void Copy(Call& call)
{
    // The target must be a plain name, unlike the source, which DataFile also accepts from a
    // subfolder. An existing target is overwritten.
    const Path to = Folders::data() / call.words.at(2);
    if (!Files::IsPlainName(call.words[2]))
        throw CommandError(fmt::format("\"{}\" is no name of the data folder", call.words[2]));
    std::filesystem::copy_file(DataFile(call), to, std::filesystem::copy_options::overwrite_existing);
}

void Network(Call& call)
{
    static const std::map<std::string, Reachability> KINDS = {
        {"none", Reachability::None}, {"mobile", Reachability::Mobile}, {"wifi", Reachability::Wifi}};
    if (!KINDS.contains(call.words[1]))
        throw CommandError("The network is none, mobile or wifi");
    call.session.SetNetwork(KINDS.at(call.words[1]));
}

void AddFault(Call& call)
{
    // Once if no count is given. The cap comes before the cast, because a double beyond the range
    // of int has no defined conversion.
    const auto count = static_cast<int>(std::min<double>(call.Number(3, 1), INT_MAX));
    for (const FaultMode mode : EnumValues<FaultMode>()) {
        // The mode's name is lowered but the typed word is not, so "Drop" is not recognised.
        if (Strings::ToLowerAscii(ToString(mode)) == call.words[2])
            return call.session.AddFault(call.words[1], mode, count);
    }
    // This list and the one in the usage table are written by hand and do not follow FaultMode by
    // themselves.
    throw CommandError("A fault is drop, lose, refuse, garbage, missing, flip, stall, expired or fail");
}

void Calm(Call& call)
{
    call.session.web().ClearFaults();
    call.session.SetNetwork(Reachability::Wifi);
}

void Try(Call& call)
try {
    // Drops "try", so that the inner command finds its name at index 0 again. The temporary Words
    // lives until Execute returns, as the inner Call needs. Whatever the inner command did before
    // it failed stays done.
    call.answer = Execute(call.session, Words(call.words.begin() + 1, call.words.end()));
} catch (const CommandError& error) {
    call.answer = json{{"ignored", error.what()}}.dump();
}

// An entry of the command table. A plain function pointer is enough because the lambdas in the
// table capture nothing.
struct Command {
    const char* usage; // the name, then the arguments: [optional] ones last, and "..." for any number of words
    const char* purpose;
    void (*run)(Call&);

    // The count includes the command's name. "play SEED GOAL [SECONDS]" has 4 parts, 1 of them
    // optional, so it takes 3 or 4 words; "type TEXT..." takes 2 or more. Since parts are split at
    // spaces, an argument's name in a usage text must not contain one.
    bool Takes(size_t wordCount) const
    {
        const Words parts = Strings::Split(usage, ' ');
        const auto optional = static_cast<size_t>(std::ranges::count(std::string_view(usage), '['));
        return wordCount >= parts.size() - optional && (wordCount <= parts.size() || parts.back().ends_with("..."));
    }
};

// clang-format off
constexpr Command COMMANDS[] = {
    {"wait SECONDS", "lets time pass", [](Call& call) { call.session.RunFor(call.Number(1)); }},
    {"until TARGET [SECONDS]", "runs until it is visible", &Until},
    {"tap TARGET", "touches it", [](Call& call) { call.session.Tap(call.Target(1)); }},
    {"press TARGET", "waits until it takes touches, taps it, and waits for the click; fails on a button that stays disabled",
     &Press},
    {"hold TARGET SECONDS", "keeps a finger on it",
     [](Call& call) { call.session.Touch(call.Target(1), call.Target(1), call.Number(2)); }},
    {"drag TARGET TARGET SECONDS", "moves a finger from one to the other",
     [](Call& call) { call.session.Touch(call.Target(1), call.Target(2), call.Number(3)); }},
    {"play SEED GOAL [SECONDS]", "reads on until GOAL: choice (every answer can be held), end or a TARGET", &Play},
    {"proofread SEED GOAL", "plays, and fails at the first clipped text", &Play},
    {"read SEED SECONDS", "reads on for that long", [](Call& call) { call.SeededReader().ReadFor(call.Number(2)); }},
    {"poke SEED", "taps any button that takes touches", [](Call& call) { call.SeededReader().Poke(); }},
    {"try COMMAND...", "carries it out, and goes on if it fails", &Try},
    {"type TEXT...", "enters text in the field that has the focus; fails if none has", &Type},
    {"erase COUNT", "takes that many characters off the end of the field that has the focus", &Erase},
    {"back", "presses the back key", [](Call& call) { PressKey(call.session, Key::Back); }},
    {"look", "tells what is on screen", [](Call& call) { call.answer = ToJson(TakeLook(call.session.time())); }},
    {"expect PATH VALUE...", "fails unless that field of look has the JSON value", &Expect},
    {"await PATH VALUE...", "runs until it has, also a field that is not there yet; fails after 60 s", &Await},
    {"first PATH VALUE...", "runs until the first frame where it has", &First},
    {"during SECONDS PATH VALUE...", "runs that long, and fails at the first frame where it has not", &During},
    {"absent TARGET", "fails if it is visible", &Absent},
    {"faces", "fails if the interface hides a face on stage", &RequireFaces},
    {"framed", "fails if the body of a character in the centre of the stage runs off the screen or into another's", &RequireFramed},
    {"fits", "fails if a visible text is clipped", [](Call& call) { RequireFit(TakeLook(call.session.time())); }},
    {"shot FILE.png", "saves a picture of the window", &Shot},
    {"events", "tells all that happened since the last call",
     [](Call& call) { call.answer = ToJson(call.session.TakeEvents()); }},
    {"happened LIST TEXT [COUNT]", "fails unless some (or COUNT) of those events contain the text", &Happened},
    {"allow TEXT...", "errors in the log that contain it are expected",
     [](Call& call) { call.session.AllowErrors(call.Rest(1)); }},
    {"fault PATH MODE [COUNT]", "spoils requests: drop, lose, refuse, garbage, missing, flip, stall, expired or fail", &AddFault},
    {"damage FILE", "cuts a file of the data folder in half", &Damage},
    {"remove FILE", "deletes one", [](Call& call) { std::filesystem::remove(DataFile(call)); }},
    {"copy FILE NAME", "copies one over another of the data folder, as a copy put back from outside", &Copy},
    {"network none|mobile|wifi", "sets the reachability", &Network},
    {"calm", "ends all faults and brings back the wifi", &Calm},
    {"books", "fails unless energy, gems and slots agree with all that went over the wire, by the server's rules",
     [](Call& call) { CheckBooks(call.session); }},
    {"away SECONDS", "leaves the application for that long, and the date moves on as much", [](Call& call) { call.session.GoAway(call.Number(1)); }},
};
// clang-format on

} // namespace

// Goes through the line once, one character at a time. An empty line or a mere comment gives no
// words, and a quote that is not closed runs to the end of the line without an error.
Words SplitWords(std::string_view line)
{
    Words words;
    bool inWord = false;
    bool quoted = false;
    int jsonDepth = 0; // a list or an object that begins a word is kept as it stands, with its quotes
    for (size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        const bool isBare = !quoted && jsonDepth == 0;
        // A # within a word is an ordinary character: "a#b" stays whole.
        if (isBare && !inWord && character == '#')
            break;
        // The cast matters for bytes of UTF-8 text, which may be negative as char and are then
        // outside what isspace accepts.
        if (isBare && std::isspace(static_cast<unsigned char>(character))) {
            inWord = false;
            continue;
        }
        // Brackets count at the start of a word or once inside JSON, so "a[1]" is plain text.
        // Those within quotes do not count, and a stray closing one at the start is held at 0. In
        // {"a": 1} the depth is 1 until the brace closes, which keeps the space and the quotes.
        if (!quoted && (!inWord || jsonDepth > 0))
            jsonDepth = std::max(
                jsonDepth + (character == '[' || character == '{') - (character == ']' || character == '}'), 0);
        // The word is created at its first character, even if that is a quote which is then
        // dropped; this is how "" becomes an empty word.
        if (!std::exchange(inWord, true))
            words.emplace_back();

        if (quoted && jsonDepth == 0 && line.substr(i).starts_with("\\\"")) {
            words.back() += line[++i];
            continue;
        }
        quoted ^= character == '"';
        if (character != '"' || jsonDepth > 0)
            words.back() += character;
    }
    return words;
}

// Needs at least one word, since it reads the front one: a caller has to skip the lines for which
// SplitWords gives none.
std::string Execute(Session& session, const Words& words)
{
    for (const Command& command : COMMANDS) {
        if (Strings::Split(command.usage, ' ').front() != words.front())
            continue;
        // Must come before run, as the handlers rely on the words being there.
        if (!command.Takes(words.size()))
            throw CommandError(fmt::format("Usage: {}", command.usage));
        Call call{session, words};
        command.run(call);
        return call.answer;
    }
    throw CommandError(fmt::format("There is no command \"{}\"", words.front()));
}

std::string DescribeCommands()
{
    std::string lines;
    for (const Command& command : COMMANDS)
        lines += fmt::format("  {:<28}{}\n", command.usage, command.purpose);
    // These two are listed for help but are not in the table: Execute would throw for them, so
    // they have to be handled before it is called.
    lines += fmt::format("  {:<28}{}\n", "restart", "kills the game and starts it again on the same data");
    return lines + fmt::format("  {:<28}{}\n", "revive", "restarts the game if it has quit");
}

} // namespace Velmora::Playtest
