// Casts between the interfaces of one model object, remembered per object layout. A clip is one object
// of many interfaces joined through virtual bases, and dynamic_cast walks its whole class graph on every
// call; yet the answer depends only on which object the source interface sits in, and where. The
// source interface's virtual table says exactly that (also while an object is being built or torn
// down, when it is another table), so each cast keeps its answer per virtual table. Any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace VtMediaLib {

namespace detail {

// The answers one cast has found, each written once; when every slot is taken, further layouts are
// answered by dynamic_cast alone.
class CrossCastAnswers {
public:
    struct Answer {
        bool found;
        std::ptrdiff_t offset; // from the source interface to the target one
    };

    // False when no answer for the table is kept yet.
    bool find(void const* table, Answer& answer) const {
        for (Slot const& slot : m_slots) {
            int const state = slot.state.load(std::memory_order_acquire);
            if (state == kEmpty)
                return false;
            if (state == kReady && slot.table == table) {
                answer = slot.answer;
                return true;
            }
        }
        return false;
    }

    void remember(void const* table, Answer answer) {
        for (Slot& slot : m_slots) {
            int state = kEmpty;
            if (slot.state.compare_exchange_strong(state, kWriting, std::memory_order_acquire)) {
                slot.table = table;
                slot.answer = answer;
                slot.state.store(kReady, std::memory_order_release);
                return;
            }
            if (state == kReady && slot.table == table)
                return;
        }
    }

private:
    static constexpr int kEmpty = 0;
    static constexpr int kWriting = 1;
    static constexpr int kReady = 2;

    struct Slot {
        std::atomic<int> state{kEmpty};
        void const* table = nullptr;
        Answer answer{false, 0};
    };
    std::array<Slot, 16> m_slots{};
};

} // namespace detail

// dynamic_cast<To*>(from), To and From polymorphic.
template <class To, class From> To* crossCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "a cross-cast starts from a polymorphic interface");
    if (!from)
        return nullptr;
    constinit static detail::CrossCastAnswers answers;
    // A polymorphic object begins with the address of its virtual table.
    void const* table = nullptr;
    std::memcpy(&table, static_cast<void const*>(from), sizeof table);
    auto* const bytes = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(from));
    detail::CrossCastAnswers::Answer answer{};
    if (answers.find(table, answer))
        return answer.found ? reinterpret_cast<To*>(bytes + answer.offset) : nullptr;
    To* const to = dynamic_cast<To*>(from);
    answers.remember(table, {to != nullptr, to ? reinterpret_cast<char const*>(to) - bytes : 0});
    return to;
}

// dynamic_cast<To&>(from) through crossCast: throws std::bad_cast where the object has no To.
template <class To, class From> To& crossCastRef(From& from) {
    To* const to = crossCast<To>(&from);
    if (!to)
        throw std::bad_cast();
    return *to;
}

// std::dynamic_pointer_cast through crossCast: the result shares the pointer's ownership.
template <class To, class From> std::shared_ptr<To> crossPointerCast(std::shared_ptr<From> const& from) {
    To* const to = crossCast<To>(from.get());
    return to ? std::shared_ptr<To>(from, to) : nullptr;
}

} // namespace VtMediaLib
