// Walks a parameter's keyframe times in increasing order, yielding each time
// with the parameter's value there. Keeps the project read-locked while any
// copy exists; used on the thread that made it. The parameter must outlive it.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <list>
#include <memory>
#include <utility>

namespace VtMediaLib {

template <class T> class Parameter;

template <class T> class ParameterIterator {
public:
    using value_type = std::pair<RationalTime, const T>;

    ParameterIterator(Parameter<T> const* parameter, RationalTime start)
        : m_time(start), m_parameter(parameter) {
        std::shared_ptr<const ThreadSafe> owner = parameter->projectMutex().lock();
        if (!owner)
            throw VtMediaLibException("cannot walk a parameter whose project no longer exists");
        m_lock = std::make_shared<ReadWriteMutex::ScopedReadLock>(owner->mutex());
    }

    // Shares the read lock; the pairs handed out stay with the source.
    ParameterIterator(ParameterIterator const& other)
        : m_time(other.m_time), m_parameter(other.m_parameter), m_lock(other.m_lock) {}

    ParameterIterator& operator=(ParameterIterator const& other) {
        m_time = other.m_time;
        m_parameter = other.m_parameter;
        m_lock = other.m_lock;
        return *this;
    }

    // Pairs go before the lock share, as declared.
    virtual ~ParameterIterator() {
        m_pairs.clear();
        m_lock.reset();
    }

    // Evaluates afresh on every call; the pair lives as long as this iterator.
    value_type const* operator->() const {
        auto pair = std::make_unique<value_type>(m_time, m_parameter->valueAtTime(m_time));
        m_pairs.push_back(std::move(pair));
        return m_pairs.back().get();
    }

    ParameterIterator& operator++() {
        m_time = m_parameter->nextKeyFrameTime(m_time);
        return *this;
    }

    ParameterIterator operator++(int) {
        ParameterIterator before(*this);
        ++*this;
        return before;
    }

    bool operator!=(ParameterIterator const& other) const {
        if (m_parameter != other.m_parameter)
            return true;
        return m_time != other.m_time;
    }

private:
    RationalTime m_time;
    Parameter<T> const* m_parameter;
    std::shared_ptr<ReadWriteMutex::ScopedReadLock> m_lock;
    mutable std::list<std::unique_ptr<value_type>> m_pairs;
};

} // namespace VtMediaLib
