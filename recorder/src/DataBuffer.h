// The byte ring through which microphone audio passes from the device callback thread to the audio
// write thread. Every operation holds the ring's lock for its whole duration. When the reader falls
// behind, the oldest unread bytes are overwritten and dropped; a read never hands out more than the
// ring holds.
#pragma once

#include <cstdint>
#include <pthread.h>
#include <vector>

class DataBuffer {
public:
    explicit DataBuffer(uint32_t capacity);
    virtual ~DataBuffer();
    DataBuffer(DataBuffer const&) = delete;
    DataBuffer& operator=(DataBuffer const&) = delete;

    // Always 0. Warns "warning: DataBuffer overflow" on standard error when unread bytes were lost.
    int write(void const* source, uint32_t byteCount);
    // Takes up to maxBytes unread bytes, oldest first; always 0.
    int read(void* destination, uint32_t maxBytes, uint32_t* taken);
    uint32_t available();

private:
    uint32_t m_capacity;
    uint32_t m_used = 0;
    uint32_t m_readPosition = 0;
    uint32_t m_writePosition = 0;
    std::vector<uint8_t> m_storage;
    pthread_mutex_t m_mutex;
};
