// Rows of a list found by their string key. The table keeps only a hash and a row per slot, in
// one flat array, and asks the caller for a row's key when the hashes match: a catalogue of
// 100 000 keys costs 8 bytes a slot and one cache line per lookup, with no string copied.
#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pochetto {

class KeyRows
{
public:
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }
    // Room for `count` keys without growing.
    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size()) {
            rehash(count * 2);
        }
    }
    std::size_t size() const { return m_count; }

    // Seeded per process, so that no file can be made to collide on purpose.
    static std::uint32_t hashOf(QStringView key)
    {
        return static_cast<std::uint32_t>(qHash(key, QHashSeed::globalSeed()));
    }

    // Asks the processor for the slot of `hash` ahead of a find or insert: a caller that has many
    // keys at hand hides the wait for memory behind the work on the others.
    void prefetch(std::uint32_t hash) const
    {
        if (!m_slots.empty()) {
            __builtin_prefetch(&m_slots[hash & mask()]);
        }
    }

    // The first row whose hash is `hash`, or -1: the row `find` will most likely answer, so that a
    // caller can fetch its key ahead too.
    int candidate(std::uint32_t hash) const
    {
        if (m_slots.empty()) {
            return -1;
        }
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = m_slots[i];
            if (slot.row < 0 || slot.hash == hash) {
                return slot.row;
            }
        }
    }

    // The row whose key equals `key`, or -1. `keyAt(row)` gives the key of a row.
    template <class KeyAt> int find(QStringView key, const KeyAt& keyAt) const
    {
        return find(key, hashOf(key), keyAt);
    }
    template <class KeyAt> int find(QStringView key, std::uint32_t hash, const KeyAt& keyAt) const
    {
        if (m_slots.empty()) {
            return -1;
        }
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = m_slots[i];
            if (slot.row < 0) {
                return -1;
            }
            if (slot.hash == hash && keyAt(slot.row) == key) {
                return slot.row;
            }
        }
    }

    // Gives `key` the row `row` unless some row has it already; returns the row that holds the
    // key afterwards (the earlier one when there was one).
    template <class KeyAt> int insert(QStringView key, int row, const KeyAt& keyAt)
    {
        return insert(key, hashOf(key), row, keyAt);
    }
    template <class KeyAt> int insert(QStringView key, std::uint32_t hash, int row, const KeyAt& keyAt)
    {
        if ((m_count + 1) * 2 > m_slots.size()) {
            rehash(std::max<std::size_t>(16, m_slots.size() * 2));
        }
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& slot = m_slots[i];
            if (slot.row < 0) {
                slot = {hash, row};
                ++m_count;
                return row;
            }
            if (slot.hash == hash && keyAt(slot.row) == key) {
                return slot.row;
            }
        }
    }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::int32_t row = -1;  // -1: empty
    };

    std::size_t mask() const { return m_slots.size() - 1; }

    // To a power of two of at least `wanted` slots. A slot's place comes from its stored hash
    // alone, so no key is read again.
    void rehash(std::size_t wanted)
    {
        std::size_t n = 16;
        while (n < wanted) {
            n *= 2;
        }
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(n, Slot{});
        for (const Slot& s : old) {
            if (s.row >= 0) {
                std::size_t i = s.hash & mask();
                while (m_slots[i].row >= 0) {
                    i = (i + 1) & mask();
                }
                m_slots[i] = s;
            }
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

}  // namespace pochetto
