#pragma once

#include "framework/Singleton.h"
#include "store/records/DynamicOffer.h"

#include <functional>
#include <map>
#include <optional>

namespace Velmora {

struct SaveGameDataType;

// Decides which offers of the game database apply to this player. The answers are those of the last Initialize: in
// between they follow neither the clock nor the save.
class DynamicStore2 : public Singleton<DynamicStore2> {
public:
    using GetDisplayDate = std::function<int64_t(const std::string&)>;
    using SetDisplayDate = std::function<void(const std::string&, int64_t)>;
    using Edit = std::function<void(const std::string&)>;
    using GetConsumeCount = std::function<int32_t(const std::string&)>;
    using IsXDayBoostAvailable = std::function<bool()>;

    struct Progression {
        int32_t season = 0;
        int32_t episode = 0;

        auto operator<=>(const Progression&) const = default;
    };

    static constexpr int64_t NEVER_SHOWN = -1;

    // The player installs these. All but the last are needed, and take a product id.
    static inline GetDisplayDate getPackDisplayedDate;
    static inline SetDisplayDate setPackDisplayedDate;
    static inline Edit removePackDisplayedDate;
    static inline GetConsumeCount getPackConsumeCount;
    static inline IsXDayBoostAvailable isPeriodicOfferAvailable;

    void Initialize();

    // A container is the name of a StoreUtils::StoreID. Of equal priorities, the one listed first wins.
    OfferPtr GetMostPriorOfferBySlot(const std::string& container, int32_t slot);
    OfferList GetMostPriorOffersByContainer(const std::string& container);
    OfferList GetFirstDisabledOffersByContainer(const std::string& container);
    OfferList GetOffersBySlot(const std::string& container, int32_t slot);
    // Those that are available and have a container, whether they apply or not.
    const OfferList& GetAllOffers();

    // Starts the clock of an offer that expires after it was first shown.
    void RegisterShowOffer(const DynamicOffer& offer);
    void RegisterConsume(const std::string& productId);
    int64_t GetPackDisplayedDate(const std::string& productId) const { return getPackDisplayedDate(productId); }
    int32_t GetPackConsumeCount(const std::string& productId) const { return getPackConsumeCount(productId); }

    // None until billing has told it.
    const std::optional<std::string>& currencyCode() const { return m_CurrencyCode; }
    void SetCurrencyCode(std::string code) { m_CurrencyCode = std::move(code); }
    bool IsInChineseStore() const { return m_CurrencyCode == "CNY"; }

    // The rules, which the inbox shares (OfferRules.cpp).

    // Messages have the conditions of offers, but for the two about consumed packs.
    bool IsMessageTargeted(const std::string& messageId, const std::vector<CustomCondition>& conditions) const;

    // Whether actual stands to reference as the condition's check word says.
    template <class T>
    static bool CheckCondition(const CustomCondition& condition, const T& actual, const T& reference)
    {
        return CheckOrder(condition, Compare(actual, reference));
    }
    // The player's furthest episode against the one named.
    static bool CheckProgression(const CustomCondition& condition, const std::string& reference);
    static Progression ParseProgression(const std::string& episodeId);

    // The number of the window that the time lies in, ends included; -1 outside them all.
    static int32_t GetPeriodId(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity);
    static bool IsOfferTimely(int64_t serverTime, int64_t startTime, int64_t duration, int64_t periodicity);

    // An offer that expires after display counts as expired until it has been shown.
    static bool IsExpired(const OfferList& offers, const std::string& productId);
    static bool IsConsumed(const SaveGameDataType* save, const std::string& productId);

private:
    struct Slot {
        int32_t order = 0;
        OfferList offers;
    };
    // By container; the slots are in the order in which their first offers came.
    using Table = std::map<std::string, std::vector<Slot>>;

    static void Store(Table& table, const OfferPtr& offer);
    void Compute(const OfferList& offers);
    void InitializeOnce();

    bool Applies(const DynamicOffer& offer, const OfferList& list) const;
    static bool CheckOrder(const CustomCondition& condition, int order);
    static int Compare(const std::string& a, const std::string& b);
    template <class T>
    static int Compare(const T& a, const T& b)
    {
        return (a > b) - (a < b);
    }

    std::optional<std::string> m_CurrencyCode;
    Table m_OffersBySlotID;
    Table m_DisabledOffers;
    OfferList m_AllOffers;
    bool m_HasComputed = false;
};

} // namespace Velmora
