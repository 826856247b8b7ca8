// Lets tests read a ReadWriteMutex's state: its holds and its waiting writers.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/detail/ReadWriteMutexImpl.h"

namespace VtMediaLib {

class ReadWriteMutexInspector {
public:
    explicit ReadWriteMutexInspector(ReadWriteMutex& mutex) : m_impl(*mutex.m_impl) {}
    // > 0 read holds, 0 free, < 0 write-held at that depth.
    int count() const { return m_impl.holds.load().count; }
    int waitingWriters() const { return m_impl.waitingWriters.load(); }

private:
    ReadWriteMutex::ReadWriteMutexImpl& m_impl;
};

} // namespace VtMediaLib
