// The catalogue of server/GameDB.json: what the carousel sells must be a side episode that the game can show and
// open, with its texts, its picture and its price.

#include "engine/core/Strings.h"
#include "store/records/StoreUtils.h"
#include "tools/pack/GameDatabase.h"
#include "tools/pack/Step.h"
#include "tools/pack/Svg.h"

namespace Velmora {

namespace {

namespace fs = std::filesystem;

constexpr double CARD_WIDTH = 960;
constexpr double CARD_HEIGHT = 480;
constexpr std::string_view PICTURE_EXTENSION = ".webp";

// Reports what is wrong through the packer and goes on to the next entry, so that one run can show
// many mistakes. Offers are checked against the ones before them, which m_PlaceOfBundle and
// m_Cards remember. An object is therefore good for one Check: a second would find every bundleId
// taken by the first.
class CatalogueCheck {
public:
    CatalogueCheck(Packer& packer, const GameDB& gameDB)
        : m_Packer(packer), m_GameDB(gameDB), m_File(packer.source() / GAME_DB_FILE)
    {
    }

    void Check()
    {
        for (size_t index = 0; index < m_GameDB.episodes.size(); ++index)
            CheckMainEpisode(m_GameDB.episodes[index], fmt::format("episodes[{}]", index));
        for (size_t index = 0; index < m_GameDB.sideEpisodes.size(); ++index)
            CheckSideEpisode(m_GameDB.sideEpisodes[index], fmt::format("sideEpisodes[{}]", index));
        // Both lists of offers share one record of bundleIds, so an id that stands in both is
        // reported at its place in offers.
        for (size_t index = 0; index < m_GameDB.hcOffers.size(); ++index)
            CheckOffer(m_GameDB.hcOffers[index], fmt::format("hcOffers[{}]", index));
        for (size_t index = 0; index < m_GameDB.offers.size(); ++index)
            CheckOffer(m_GameDB.offers[index], fmt::format("offers[{}]", index));
    }

private:
    // place is where the entry stands in the file, such as offers[3], and is needed beside the
    // subject because the id may be empty or shared by two entries.
    void Error(std::string_view place, std::string_view subject, std::string_view message) const
    {
        m_Packer.Error(m_File, fmt::format("{} (\"{}\"): {}", place, subject, message));
    }

    void Warning(std::string_view place, std::string_view subject, std::string_view message) const
    {
        m_Packer.Warning(m_File, fmt::format("{} (\"{}\"): {}", place, subject, message));
    }

    // The game plays this list from its top for every new player, so a side episode here would come before any name.
    void CheckMainEpisode(const EpisodeInfo& episode, const std::string& place) const
    {
        const std::string id = episode.ToString();
        // Either sign is enough to refuse it: the flag in the catalogue, or a side episode known
        // to the packer under the same id.
        if (!episode.sideEpisode && !m_Packer.Find(SIDE_EPISODE, id))
            return;
        Error(place, id,
              fmt::format("{} is a side episode, which goes under sideEpisodes only: episodes lists the main episodes, "
                          "which every new player plays from the first",
                          id));
    }

    // A missing flag is reported and the checks go on. A missing id ends them, because the lookup
    // and the messages that follow need it.
    void CheckSideEpisode(const EpisodeInfo& episode, const std::string& place) const
    {
        if (!episode.sideEpisode)
            Error(place, episode.id, "it needs \"sideEpisode\": true");
        if (episode.id.empty())
            return Error(place, episode.id, "it needs the id of its episode, the name of its file in episodes/");
        if (!m_Packer.Find(SIDE_EPISODE, episode.id))
            Error(place, episode.id,
                  fmt::format("there is no side episode episodes/{}.json, with \"sideEpisode\": true", episode.id));
        CheckText(place, episode.id, "title", episode.title);
        CheckText(place, episode.id, "description", episode.description);
        CheckThumbnail(place, episode.id, episode.thumbnailPath);
        CheckLock(place, episode);
    }

    // A lock on an episode that the catalogue does not have could never be opened.
    void CheckLock(std::string_view place, const EpisodeInfo& episode) const
    {
        // Only two zeros mean that there is no lock. Season 1 with episode 0 is looked up like any
        // other pair, and refused unless a main episode has that id.
        if (episode.requiredSeason == 0 && episode.requiredEpisode == 0)
            return;
        // The match is made on the text of the ids, so FormatId and ToString must write the same
        // season and episode alike.
        const std::string required = EpisodeInfo::FormatId(episode.requiredSeason, episode.requiredEpisode);
        if (std::ranges::none_of(m_GameDB.episodes,
                                 [&](const EpisodeInfo& main) { return main.ToString() == required; }))
            Error(place, episode.id,
                  fmt::format("requiredSeason and requiredEpisode make {}, which is not under episodes; leave both "
                              "out for no lock",
                              required));
    }

    // field serves the message alone. The key is looked up under CATALOGUE_TEXT_KEY, so a key
    // known only as another kind does not count.
    void CheckText(std::string_view place, std::string_view id, std::string_view field, const std::string& key) const
    {
        if (key.empty())
            Error(place, id, fmt::format("its {} needs a key of text/side_episodes/*.csv", field));
        else if (!m_Packer.Find(CATALOGUE_TEXT_KEY, key))
            Error(place, id, fmt::format("its {} \"{}\" is not a key of text/side_episodes/*.csv", field, key));
    }

    void CheckThumbnail(std::string_view place, std::string_view id, const std::string& path) const
    {
        // The catalogue names the finished picture, but the source folder has its drawing:
        // side_a.webp is looked for as server/pictures/side_a.svg.
        const fs::path drawing = fs::path("server/pictures") / fs::path(path).replace_extension(".svg");
        // filename() equals the path only for a bare name, so a picture in a folder, such as
        // cards/side_a.webp, is refused.
        if (path.empty() || !path.ends_with(PICTURE_EXTENSION) || fs::path(path).filename() != path) {
            return Error(place, id,
                         fmt::format("its thumbnailPath \"{}\" needs to be the name of a picture, such as "
                                     "\"side_{}.webp\" for server/pictures/side_{}.svg",
                                     path, Strings::ToLowerAscii(id), Strings::ToLowerAscii(id)));
        }
        // This comes before the drawing is read, so that a missing file is reported against its
        // catalogue entry.
        if (!fs::exists(m_Packer.source() / drawing))
            return Error(place, id, fmt::format("its thumbnailPath \"{}\" needs {}", path, drawing.generic_string()));
        // The size is the one that the drawing declares; nothing is rendered. The comparison is
        // exact, so a width of 960.5 is refused.
        const SvgArea area = Svg(ReadSource(m_Packer.source() / drawing)).area();
        if (area.width != CARD_WIDTH || area.height != CARD_HEIGHT)
            Error(place, id,
                  fmt::format("its thumbnail {} is {} × {}, but a card is {} × {}", drawing.generic_string(),
                              area.width, area.height, CARD_WIDTH, CARD_HEIGHT));
    }

    // The container and the bundleId are checked for every offer, the rest only for one with a
    // rewardID. emplace keeps the first place of a bundleId, so a third offer with the same id is
    // pointed to the first as well. Empty ids are not counted as duplicates of each other.
    void CheckOffer(const DynamicOffer& offer, const std::string& place)
    {
        const bool isShown = CheckContainer(offer, place);
        // The purchase is recorded by product, so a second offer of it would be sold, priced and granted as the first.
        if (const auto [first, isNew] = m_PlaceOfBundle.emplace(offer.bundleId, place);
            !isNew && !offer.bundleId.empty())
            Error(place, offer.bundleId,
                  fmt::format("{} has this bundleId already: each offer needs a bundleId of its own, such as \"{}\"",
                              first->second, UnusedBundleId(offer.bundleId)));
        const bool isOnCarousel = offer.container == ToString(StoreUtils::StoreID::HomescreenSlideshow);
        if (offer.rewardID.empty()) {
            if (isOnCarousel)
                Error(place, offer.bundleId, "it needs the rewardID of the side episode that it sells");
            return;
        }
        if (std::ranges::none_of(m_GameDB.sideEpisodes,
                                 [&](const EpisodeInfo& episode) { return episode.id == offer.rewardID; })) {
            // The ids are gathered only now, for the message, which lists what the rewardID could
            // have been.
            std::vector<std::string> ids;
            for (const EpisodeInfo& episode : m_GameDB.sideEpisodes)
                ids.push_back(episode.id);
            Error(place, offer.bundleId,
                  fmt::format("its rewardID \"{}\" is none of the side episodes of sideEpisodes: {}", offer.rewardID,
                              ids.empty() ? "there are none" : Strings::Join(ids, ", ")));
        }
        // CheckContainer has already reported a container that the game does not show, so one
        // wrong container does not bring a second message about the carousel.
        if (!isOnCarousel && !isShown)
            return;
        if (!isOnCarousel)
            return Error(place, offer.bundleId,
                         fmt::format("its rewardID \"{}\" is a side episode, which is sold only on the carousel, "
                                     "whose container is {}: the {} store shows no card for a story",
                                     offer.rewardID, ToString(StoreUtils::StoreID::HomescreenSlideshow),
                                     offer.container));
        // Only carousel offers with a rewardID get this far. The price is checked even while the
        // offer is not available, but the card only when it is, since an offer that is off sale
        // takes no place on the carousel.
        CheckPrice(offer, place);
        if (offer.available)
            CheckCard(offer, place);
    }

    // The carousel shows one card for each order, of its offer of highest priority, so that a sale of a story takes
    // the order of the offer that it replaces for a while.
    void CheckCard(const DynamicOffer& offer, const std::string& place)
    {
        // An offer is compared with the cards before it, so each clashing pair is reported once,
        // at the later offer. Same order and same story is a replacement, and different order and
        // different story are separate cards; both pass. If offers[0] sells A in order 0 and
        // offers[1] sells B in order 0, the second gets a warning that suggests order 1.
        for (const auto& [other, otherPlace] : m_Cards) {
            if (other->order == offer.order && other->rewardID != offer.rewardID)
                Warning(place, offer.bundleId,
                        fmt::format("its order {} is that of {}, which sells {}: the carousel shows one card for each "
                                    "order, of its offer of highest priority, so only one of {} and {} can be bought "
                                    "at a time; give it an order of its own, such as {}",
                                    offer.order, otherPlace, other->rewardID, other->rewardID, offer.rewardID,
                                    UnusedOrder()));
            else if (other->order != offer.order && other->rewardID == offer.rewardID)
                Warning(place, offer.bundleId,
                        fmt::format("{} sells {} already, in order {}: the carousel would show a card for each; an "
                                    "offer that replaces another for a while takes its order and a higher priority",
                                    otherPlace, offer.rewardID, other->order));
        }
        // Added after the loop, so that the offer does not meet itself. The pointer leads into the
        // lists of m_GameDB, which must not change during the check.
        m_Cards.emplace_back(&offer, place);
    }

    // One more than the highest order among the cards so far, and never below 0: orders 0 and 3
    // give 4, not the gap at 1. Offers still to be checked are not counted, so one of them may
    // have the suggested order.
    int32_t UnusedOrder() const
    {
        int32_t order = 0;
        for (const auto& card : m_Cards)
            order = std::max(order, card.first->order + 1);
        return order;
    }

    // Whether the game shows the offer's container; it is refused if not.
    bool CheckContainer(const DynamicOffer& offer, std::string_view place) const
    {
        using StoreUtils::StoreID;
        // The names come from the enum itself, so a new StoreID is accepted here, and listed in
        // the message below, without a change to this method.
        if (std::ranges::any_of(EnumValues<StoreID>(),
                                [&](StoreID store) { return ToString(store) == offer.container; }))
            return true;
        std::vector<std::string> containers;
        for (const StoreID store : EnumValues<StoreID>())
            containers.emplace_back(ToString(store));
        Error(place, offer.bundleId,
              fmt::format("its container \"{}\" is none that the game shows, which are {}", offer.container,
                          Strings::Join(containers, ", ")));
        return false;
    }

    // The id with a number after it that no offer has.
    std::string UnusedBundleId(const std::string& taken) const
    {
        std::string stem = taken;
        // Digits at the end are dropped first, so that gems7 leads to gems2 and not to gems72. The
        // cast is needed because isdigit is undefined for a negative char.
        while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
            stem.pop_back();
        // With pack, pack2 and pack3 taken, this gives pack4. Unlike UnusedOrder it searches both
        // lists in full, so the id is also free among offers that have not been checked yet. The
        // lists are finite, so some number is always free.
        for (int number = 2;; ++number) {
            std::string free = stem + std::to_string(number);
            const auto isFree = [&](const DynamicOffer& offer) { return offer.bundleId != free; };
            if (std::ranges::all_of(m_GameDB.hcOffers, isFree) && std::ranges::all_of(m_GameDB.offers, isFree))
                return free;
        }
    }

    void CheckPrice(const DynamicOffer& offer, std::string_view place) const
    {
        // Stands in when the catalogue has no list of products, so that a missing list, a missing
        // product and a price of 0 all end in the same error. It is a named local because products
        // refers to it until the method ends.
        const std::vector<CustomVendorProduct> none;
        const auto& products = m_GameDB.customVendorProducts ? *m_GameDB.customVendorProducts : none;
        // The price is found by the offer's bundleId, not by the rewardID, so two offers of one
        // story can have different prices.
        const auto product = std::ranges::find(products, offer.bundleId, &CustomVendorProduct::id);
        if (product == products.end() || product->price == 0)
            Error(place, offer.bundleId,
                  fmt::format("customVendorProducts needs its price in gems, 1 or more, such as {{\"id\": \"{}\", "
                              "\"price\": 20}}",
                              offer.bundleId));
    }

    Packer& m_Packer;
    // A reference, not a copy: CheckCatalogue keeps the database alive until Check has returned,
    // and m_Cards points into it.
    const GameDB& m_GameDB;
    fs::path m_File;
    std::map<std::string, std::string> m_PlaceOfBundle;               // where each bundleId first stands
    std::vector<std::pair<const DynamicOffer*, std::string>> m_Cards; // the carousel's offers on sale, and where
};

void CheckCatalogue(Packer& packer)
{
    if (const std::optional<GameDB> gameDB = ReadGameDatabase(packer))
        CatalogueCheck(packer, *gameDB).Check();
}

// The checks look up side episodes and text keys in the packer, so the steps that declare them
// must have run before this phase.
const Step STEP(PackPhase::Catalogue, &CheckCatalogue);

} // namespace

} // namespace Velmora
