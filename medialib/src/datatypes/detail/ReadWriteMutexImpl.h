// State of a ReadWriteMutex, kept out of the public header. Owned by its ReadWriteMutex; every field
// below the state mutex is read and written only while the state mutex is held.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace VtMediaLib {

class ReadWriteMutex::ReadWriteMutexImpl {
public:
    void acquireRead();
    void acquireWrite();
    void release();

    std::mutex stateMutex;
    std::condition_variable writersCondition;
    std::condition_variable readersCondition;
    // Written when a writer takes the lock and never cleared: meaningful only while count < 0.
    std::thread::id owner;
    // > 0: read holds; 0: free; < 0: write-held, magnitude = the writer's nesting depth.
    std::int32_t count = 0;
    std::int32_t waitingWriters = 0;
};

} // namespace VtMediaLib
