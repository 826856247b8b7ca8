// Lets tests read a ReadWriteMutex's state (holds and waiting writers) under its state mutex.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/detail/ReadWriteMutexImpl.h"

#include <mutex>

namespace VtMediaLib {

class ReadWriteMutexInspector {
public:
    explicit ReadWriteMutexInspector(ReadWriteMutex& mutex) : m_impl(*mutex.m_impl) {}
    // > 0 read holds, 0 free, < 0 write-held at that depth.
    int count() const {
        std::lock_guard lock(m_impl.stateMutex);
        return m_impl.count;
    }
    int waitingWriters() const {
        std::lock_guard lock(m_impl.stateMutex);
        return m_impl.waitingWriters;
    }

private:
    ReadWriteMutex::ReadWriteMutexImpl& m_impl;
};

} // namespace VtMediaLib
