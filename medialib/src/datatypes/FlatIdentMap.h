// A table from small keys (object numbers or addresses) to values, kept in one array: open
// addressing with linear probing, so that an entry costs no allocation of its own. Made for the
// tables a document's writer and reader fill with every object of a project, by the hundred
// thousand. Entries are only added or replaced, never removed one by one. Used by one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace VtMediaLib {

template <class Key, class Value> class FlatIdentMap {
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>, "keys are numbers or addresses");

public:
    // The key's value, or null when the table does not hold the key. Valid until the next insertion.
    Value* find(Key key) {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    Value const* find(Key key) const { return const_cast<FlatIdentMap*>(this)->find(key); }
    bool contains(Key key) const { return find(key) != nullptr; }

    // The key's value, added value-initialised when the table does not hold the key; the flag says
    // whether it was added. Valid until the next insertion.
    std::pair<Value*, bool> tryEmplace(Key key) {
        if ((m_size + 1) * 2 > m_slots.size())
            grow();
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            Slot& slot = m_slots[at];
            if (!slot.used) {
                slot.used = true;
                slot.key = key;
                ++m_size;
                return {&slot.value, true};
            }
            if (slot.key == key)
                return {&slot.value, false};
        }
    }
    Value& operator[](Key key) { return *tryEmplace(key).first; }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    struct Slot {
        Key key{};
        bool used = false;
        Value value{};
    };

    std::size_t mask() const { return m_slots.size() - 1; }

    // Keys close together (numbers given in sequence, objects made one after another) stay close
    // together in runs of 256 slots, so that filling the table walks along it; the runs themselves
    // are spread by Fibonacci hashing, so that keys at regular distances do not pile up.
    std::size_t home(Key key) const {
        std::uint64_t bits;
        if constexpr (std::is_pointer_v<Key>)
            bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) >> 4;
        else
            bits = static_cast<std::uint64_t>(key);
        std::uint64_t const run = ((bits >> kRunBits) * 0x9E3779B97F4A7C15ull) >> 32;
        return static_cast<std::size_t>(((run << kRunBits) | (bits & kRunMask)) & mask());
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        std::size_t const capacity = old.empty() ? 16 : old.size() * 2;
        m_slots = std::vector<Slot>(capacity);
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            std::size_t at = home(slot.key);
            while (m_slots[at].used)
                at = (at + 1) & mask();
            m_slots[at] = std::move(slot);
        }
    }

    static constexpr int kRunBits = 8;
    static constexpr std::uint64_t kRunMask = (1u << kRunBits) - 1;

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};

} // namespace VtMediaLib
