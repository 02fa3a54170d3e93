#pragma once

#include "engine/core/Record.h"
#include "framework/utils/PrimeHelper.h"

#include <fmt/core.h>

#include <span>
#include <utility>

namespace Velmora {

// Hashes that are the same in every run and on every machine, because they are stored.
struct StableComparer {
    int32_t Hash(int32_t key) const { return key; }
    int32_t Hash(std::string_view key) const
    {
        uint32_t hash = 2166136261u; // FNV-1a
        for (const char byte : key)
            hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
        return static_cast<int32_t>(hash);
    }
    bool Equals(const auto& a, const auto& b) const { return a == b; }
};

// A hash map whose whole state is plain arrays, so that it is stored and loaded as it stands. It goes through its pairs
// in the order of their slots: that of insertion, except that a freed slot is filled again first.
template <class Key, class Value, class Comparer = StableComparer>
class SerializableDictionary {
public:
    using Pair = std::pair<Key, Value>;

    // Throws when it is moved after the map has changed.
    class Enumerator {
    public:
        explicit Enumerator(const SerializableDictionary& map) : m_Map(&map), m_Version(map.m_Version) {}

        bool MoveNext()
        {
            CheckVersion();
            m_Slot = m_Map->NextLiveSlot(m_Slot + 1);
            return m_Slot < m_Map->m_Count;
        }
        void Reset()
        {
            CheckVersion();
            m_Slot = NONE;
        }
        std::pair<const Key&, const Value&> Current() const
        {
            return {m_Map->m_Keys.at(m_Slot), m_Map->m_Values.at(m_Slot)};
        }

        auto operator*() const { return Current(); }
        void operator++() { MoveNext(); }
        bool operator==(std::default_sentinel_t) const { return m_Slot >= m_Map->m_Count; }

    private:
        void CheckVersion() const
        {
            if (m_Version != m_Map->m_Version)
                throw std::logic_error(
                    fmt::format("Enumerator version {} != Dictionary version {}", m_Version, m_Map->m_Version));
        }

        const SerializableDictionary* m_Map;
        int32_t m_Version;
        int32_t m_Slot = NONE;
    };

    SerializableDictionary() : SerializableDictionary(0) {}
    explicit SerializableDictionary(Comparer comparer) : SerializableDictionary(0, std::move(comparer)) {}
    explicit SerializableDictionary(int32_t capacity, Comparer comparer = {}) : m_Comparer(std::move(comparer))
    {
        if (capacity < 0)
            throw std::out_of_range("capacity");
        Resize(PrimeHelper::GetPrime(capacity));
    }
    explicit SerializableDictionary(const std::map<Key, Value>& source, Comparer comparer = {})
        : SerializableDictionary(static_cast<int32_t>(source.size()), std::move(comparer))
    {
        for (const auto& [key, value] : source)
            Add(key, value);
    }

    int32_t Count() const { return m_Count - m_FreeCount; }
    int32_t capacity() const { return static_cast<int32_t>(m_Buckets.size()); }
    static bool IsReadOnly() { return false; }

    // Null for a missing key. Valid until the map changes.
    const Value* TryGetValue(const Key& key) const
    {
        const int32_t slot = Find(key);
        return slot == NONE ? nullptr : &m_Values[slot];
    }
    const Value& Get(const Key& key) const
    {
        if (const Value* value = TryGetValue(key))
            return *value;
        throw std::out_of_range(fmt::format("{}", key));
    }
    Value Get(const Key& key, Value defaultValue) const { return ContainsKey(key) ? Get(key) : defaultValue; }

    bool ContainsKey(const Key& key) const { return Find(key) != NONE; }
    bool ContainsValue(const Value& value) const { return std::ranges::count(Values(), value) > 0; }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first) && Get(pair.first) == pair.second; }

    void Set(const Key& key, Value value)
    {
        const int32_t slot = Find(key);
        m_Values[slot == NONE ? TakeSlot(key) : slot] = std::move(value);
        ++m_Version;
    }
    void Add(const Key& key, Value value)
    {
        if (ContainsKey(key))
            throw std::invalid_argument(fmt::format("Key already exists: {}", key));
        Set(key, std::move(value));
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(const Key& key)
    {
        const int32_t slot = Find(key);
        if (slot == NONE)
            return false;
        int32_t* link = &m_Buckets[m_HashCodes[slot] % capacity()];
        while (*link != slot)
            link = &m_Next[*link];
        *link = m_Next[slot];

        m_HashCodes[slot] = NONE;
        m_Keys[slot] = {};
        m_Values[slot] = {};
        m_Next[slot] = std::exchange(m_FreeList, slot);
        ++m_FreeCount;
        ++m_Version;
        return true;
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }

    void Clear()
    {
        if (m_Count == 0)
            return;
        const int32_t version = m_Version;
        *this = SerializableDictionary(capacity(), m_Comparer);
        m_Version = version + 1;
    }

    // For a map that was stored with another hash function.
    void Rehash()
    {
        for (int32_t slot = NextLiveSlot(0); slot < m_Count; slot = NextLiveSlot(slot + 1))
            m_HashCodes[slot] = HashOf(m_Keys[slot]);
        Resize(capacity());
    }

    std::vector<Key> Keys() const { return Live(m_Keys); }
    std::vector<Value> Values() const { return Live(m_Values); }
    std::map<Key, Value> AsDictionary() const
    {
        std::map<Key, Value> pairs;
        for (const auto& pair : *this)
            pairs.insert(pair);
        return pairs;
    }
    void CopyTo(std::span<Pair> array, int32_t index) const
    {
        if (index < 0 || index > std::ssize(array))
            throw std::out_of_range(fmt::format("index = {} array.Length = {}", index, array.size()));
        if (std::ssize(array) - index < Count()) {
            throw std::invalid_argument(
                fmt::format("The number of elements in the dictionary ({}) is greater than the available space from "
                            "index to the end of the destination array {}.",
                            Count(), array.size()));
        }
        for (const auto& pair : *this)
            array[index++] = pair;
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Enumerator begin() const
    {
        Enumerator first(*this);
        first.MoveNext();
        return first;
    }
    std::default_sentinel_t end() const { return {}; }

    RECORD(m_Buckets, m_HashCodes, m_Next, m_Count, m_Version, m_FreeList, m_FreeCount, m_Keys, m_Values)

    // Reads the stored form, or a list of [key, value] as a person writes it.
    friend void ReadJson(const JsonValue& json, SerializableDictionary& map)
    {
        map = SerializableDictionary(map.m_Comparer);
        if (json.isArray())
            return map.ReadPairs(json);
        Velmora::ReadJson<SerializableDictionary>(json, map);
        if (!map.IsSound())
            json.Fail("the dictionary is damaged");
    }

private:
    static constexpr int32_t NONE = -1;

    int32_t HashOf(const Key& key) const { return m_Comparer.Hash(key) & INT32_MAX; }

    int32_t Find(const Key& key) const
    {
        const int32_t hash = HashOf(key);
        int32_t slot = m_Buckets[hash % capacity()];
        while (slot != NONE && !(m_HashCodes[slot] == hash && m_Comparer.Equals(m_Keys[slot], key)))
            slot = m_Next[slot];
        return slot;
    }

    int32_t NextLiveSlot(int32_t slot) const
    {
        while (slot < m_Count && m_HashCodes[slot] < 0)
            ++slot;
        return std::min(slot, m_Count);
    }

    template <class T>
    std::vector<T> Live(const std::vector<T>& bySlot) const
    {
        std::vector<T> live;
        for (int32_t slot = NextLiveSlot(0); slot < m_Count; slot = NextLiveSlot(slot + 1))
            live.push_back(bySlot[slot]);
        return live;
    }

    int32_t TakeSlot(const Key& key)
    {
        if (m_FreeCount == 0 && m_Count == capacity())
            Resize(PrimeHelper::ExpandPrime(m_Count));
        const int32_t slot = m_FreeCount > 0 ? m_FreeList : m_Count++;
        if (m_FreeCount > 0) {
            m_FreeList = m_Next[slot];
            --m_FreeCount;
        }
        m_HashCodes[slot] = HashOf(key);
        m_Keys[slot] = key;
        Link(slot);
        return slot;
    }

    void Link(int32_t slot) { m_Next[slot] = std::exchange(m_Buckets[m_HashCodes[slot] % capacity()], slot); }

    void Resize(int32_t size)
    {
        m_Buckets.assign(size, NONE);
        m_HashCodes.resize(size);
        m_Next.resize(size);
        m_Keys.resize(size);
        m_Values.resize(size);
        for (int32_t slot = NextLiveSlot(0); slot < m_Count; slot = NextLiveSlot(slot + 1))
            Link(slot);
    }

    void ReadPairs(const JsonValue& json)
    {
        for (const JsonValue& element : json.AsArray()) {
            const std::vector<JsonValue> fields = ElementsOf(element, 2);
            Pair pair;
            ReadJson(fields[0], pair.first);
            ReadJson(fields[1], pair.second);
            if (ContainsKey(pair.first))
                element.Fail(fmt::format("Key already exists: {}", pair.first));
            Add(pair);
        }
    }

    // Whether each used slot is on exactly one chain, the right one, so that no walk can leave the arrays or go round.
    bool IsSound() const
    {
        const size_t size = m_Buckets.size();
        if (size == 0 || m_HashCodes.size() != size || m_Next.size() != size || m_Keys.size() != size
            || m_Values.size() != size || m_Count > capacity())
            return false;

        int32_t visited = 0;
        const auto isChain = [&](int32_t slot, int32_t bucket) {
            for (; slot != NONE; slot = m_Next[slot]) {
                if (slot < 0 || slot >= m_Count || ++visited > m_Count
                    || (m_HashCodes[slot] < 0 ? NONE : m_HashCodes[slot] % capacity()) != bucket)
                    return false;
            }
            return true;
        };
        bool isSound = isChain(m_FreeList, NONE) && visited == m_FreeCount;
        for (int32_t bucket = 0; isSound && bucket < capacity(); ++bucket)
            isSound = isChain(m_Buckets[bucket], bucket);
        return isSound && visited == m_Count;
    }

    std::vector<int32_t> m_Buckets;   // the first slot of each chain
    std::vector<int32_t> m_HashCodes; // NONE in a free slot
    std::vector<int32_t> m_Next;      // in the slot's chain, or among the free slots
    int32_t m_Count = 0;              // slots used so far, free ones included
    int32_t m_Version = 0;
    int32_t m_FreeList = NONE;
    int32_t m_FreeCount = 0;
    std::vector<Key> m_Keys;
    std::vector<Value> m_Values;
    Comparer m_Comparer;
};

} // namespace Velmora
