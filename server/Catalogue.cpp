/*
 * Loads the authored game data once, at construction, and answers lookups in it. Each file is
 * parsed and read strictly into its record type, and a failure there stops the construction with
 * an error that names the file. Lookups give references or pointers into the catalogue's own
 * members, so these are valid only as long as it lives. An unknown offer, episode or gem product
 * is thrown as a Refusal, while FindMessage gives null and leaves the answer to its caller.
 */
#include "server/Catalogue.h"

#include "engine/device/Application.h"
#include "server/Refusal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>

namespace Velmora::Server {

namespace {

template <class T>
T ReadAuthored(const std::filesystem::path& file, const std::string& patch = {})
{
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(fmt::format("{} cannot be read. Has the content been packed?", file.string()));
    try {
        auto json = nlohmann::json::parse(stream);
        // A merge patch replaces the members it names, arrays as a whole, and removes those it
        // sets to null. It is applied before the strict reading, so a patch that spoils the record
        // is reported too.
        if (!patch.empty())
            json.merge_patch(nlohmann::json::parse(patch));
        auto record = FromJson<T>(json.dump(), JsonRules::Strict);
        if (!record)
            throw std::runtime_error(record.error());
        return std::move(*record);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

int64_t ParseRefillPeriod(const std::string& text)
{
    using namespace std::chrono;
    milliseconds period{};
    // "24:00:00" gives 86,400,000. The whole text must match, and four digits at most keep
    // std::stoi within range.
    if (std::smatch parts; std::regex_match(text, parts, std::regex(R"((\d{1,4}):(\d\d):(\d\d))")))
        period = hours(std::stoi(parts[1])) + minutes(std::stoi(parts[2])) + seconds(std::stoi(parts[3]));
    // Text that did not match has left the period at zero, so this refuses it together with
    // "00:00:00".
    if (period.count() == 0)
        throw std::runtime_error(R"(The game database's refillTime must be a duration such as "24:00:00".)");
    return period.count();
}

// The packer lists them from the souvenirs of the content.
std::unordered_set<std::string> ReadSouvenirNames(const std::filesystem::path& file)
{
    const auto names = ReadAuthored<std::vector<std::string>>(file);
    return {names.begin(), names.end()};
}

} // namespace

// m_GameDb is declared before m_RefillPeriod, which is worked out from it; the order of the
// members must stay so.
Catalogue::Catalogue(const std::filesystem::path& folder, const std::string& gameDbPatch)
    : m_GameDb(ReadAuthored<GameDB>(folder / "GameDB.json", gameDbPatch)),
      m_Messages(ReadAuthored<std::vector<AuthoredMessage>>(folder / "Inbox.json")),
      m_Souvenirs(ReadSouvenirNames(folder / "Souvenirs.json")),
      m_RefillPeriod(ParseRefillPeriod(m_GameDb.refillTime))
{
    if (m_GameDb.storeBuildNumber.empty())
        m_GameDb.storeBuildNumber = Application::version();
}

const DynamicOffer& Catalogue::Offer(const std::string& bundleId) const
{
    // An offer that was withdrawn still stands for whoever paid for it, unless an available one sells the product.
    const DynamicOffer* found = nullptr;
    for (const auto* offers : {&m_GameDb.offers, &m_GameDb.hcOffers}) {
        for (const DynamicOffer& offer : *offers) {
            // The first match is held until an available one replaces it, and then nothing does.
            // Of a withdrawn offer followed by two available ones, the second of the three is
            // given.
            if (offer.bundleId == bundleId && (!found || (offer.available && !found->available)))
                found = &offer;
        }
    }
    if (!found)
        throw Refusal("There is no such offer.");
    return *found;
}

const EpisodeInfo& Catalogue::Episode(const std::string& id) const
{
    for (const auto* episodes : {&m_GameDb.episodes, &m_GameDb.sideEpisodes}) {
        for (const EpisodeInfo& episode : *episodes) {
            if (episode.ToString() == id)
                return episode;
        }
    }
    throw Refusal("There is no such episode.");
}

bool Catalogue::HasMainEpisode(uint32_t season, uint32_t episode) const
{
    return std::ranges::any_of(m_GameDb.episodes, [&](const EpisodeInfo& held) {
        return !held.sideEpisode && held.season == season && held.episode == episode;
    });
}

uint32_t Catalogue::GemPrice(const std::string& productId) const
{
    // The product list is optional; without one, nothing is sold for gems.
    if (const auto& products = m_GameDb.customVendorProducts) {
        if (const auto product = std::ranges::find(*products, productId, &CustomVendorProduct::id);
            product != products->end())
            return product->price;
    }
    throw Refusal("That is not sold for gems.");
}

const AuthoredMessage* Catalogue::FindMessage(const std::string& id) const
{
    const auto message = std::ranges::find(m_Messages, id, &AuthoredMessage::id);
    return message == m_Messages.end() ? nullptr : &*message;
}

void Catalogue::KeepKnownSouvenirs(std::vector<std::string>& names) const
{
    // The views point at the catalogue's own strings. Views of the strings in names would not do,
    // because erase_if moves those about as it goes.
    std::unordered_set<std::string_view> kept;
    std::erase_if(names, [&](const std::string& name) {
        const auto known = m_Souvenirs.find(name);
        // The first of several equal names stays: "a", "x", "a" becomes "a" when "x" is unknown.
        return known == m_Souvenirs.end() || !kept.insert(*known).second;
    });
}

} // namespace Velmora::Server
