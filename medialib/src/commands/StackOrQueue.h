// A container that hands its elements out last in first out (Stack) or first in first out (Queue),
// chosen when it is made; the ripple move uses it to move clips in an order that never collides
// with itself. Owned by the code that makes it, for one use on one thread.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <deque>
#include <memory>

namespace VtMediaLib {

enum StackOrQueueEnum : int { Stack = 0, Queue = 1 };

template <class T> class StackOrQueue : public VtObject {
public:
    class PushFunc {
    public:
        virtual ~PushFunc() = default;
        virtual void push(std::deque<T>& elements, T const& element) = 0;
    };
    class StackPush : public PushFunc {
    public:
        void push(std::deque<T>& elements, T const& element) override { elements.push_back(element); }
    };
    class QueuePush : public PushFunc {
    public:
        void push(std::deque<T>& elements, T const& element) override { elements.push_front(element); }
    };

    // Any value but Queue makes a stack.
    explicit StackOrQueue(StackOrQueueEnum kind)
        : m_push(kind == Queue ? std::unique_ptr<PushFunc>(std::make_unique<QueuePush>())
                               : std::unique_ptr<PushFunc>(std::make_unique<StackPush>())) {}
    StackOrQueue(StackOrQueue const&) = delete;
    StackOrQueue& operator=(StackOrQueue const&) = delete;

    void push(T const& element) { m_push->push(m_elements, element); }
    // The container must not be empty.
    T const& top() const { return m_elements.back(); }
    void pop() { m_elements.pop_back(); }
    bool empty() const { return m_elements.empty(); }

private:
    std::deque<T> m_elements;
    std::unique_ptr<PushFunc> m_push;
};

} // namespace VtMediaLib
