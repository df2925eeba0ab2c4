#pragma once
// Values kept by a 64-bit key over one design: an open-addressing table,
// placed by a hash of the key and probed one entry on, a power of two
// long and at most half full. A value asked for that is not there yet is
// made (value-initialised), as std::unordered_map's operator[] makes it.
// A reference to a value holds until the next key is added.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kordel::design {

template <class Value>
class KeyedValues {
public:
    Value& operator[](std::uint64_t key)
    {
        if (2 * (count + 1) > entries.size())
            grow();
        Entry& e = slotOf(key);
        if (!e.used) {
            e.used = true;
            e.key = key;
            e.value = Value{};
            ++count;
        }
        return e.value;
    }
    // The value of key, or null when none was made.
    const Value* find(std::uint64_t key) const
    {
        if (entries.empty())
            return nullptr;
        const std::size_t mask = entries.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            const Entry& e = entries[i];
            if (!e.used)
                return nullptr;
            if (e.key == key)
                return &e.value;
        }
    }

private:
    struct Entry {
        bool used = false;
        std::uint64_t key = 0;
        Value value{};
    };

    static std::size_t hash(std::uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }
    Entry& slotOf(std::uint64_t key)
    {
        const std::size_t mask = entries.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            Entry& e = entries[i];
            if (!e.used || e.key == key)
                return e;
        }
    }
    // Twice the entries, the values placed anew.
    void grow()
    {
        std::vector<Entry> old(entries.empty() ? 64 : 2 * entries.size());
        old.swap(entries);
        for (Entry& e : old)
            if (e.used)
                slotOf(e.key) = std::move(e);
    }

    std::vector<Entry> entries;
    std::size_t count = 0;
};

}  // namespace kordel::design
