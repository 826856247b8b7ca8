// One message between threads: who sent it, what kind it is (its code) and an optional heap payload.
// A plain copyable value; outside a queue a message belongs to one thread. The payload has one owner at
// a time: the queue while it is queued, then the handler that takes it by reading `payload`, setting it
// to null and keeping safe_cast's result in a unique_ptr. Destroying a message never frees its payload.
#pragma once

#include "cueline/unique_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace Cueline {

class Actor;

struct Message {
    Message() = default;

    // A message that owns the payload taken out of `object` (which is left empty).
    template <class T>
    Message(std::int32_t messageCode, unique_ptr<T> object)
        : code(messageCode), payload(object.release()), typeName(typeid(T).name()),
          payloadDeleter(&deletePayloadAs<T>) {}

    // The payload as a T when it was made as a T. Types are compared by name, so a payload made in one
    // shared library is recognised in another.
    template <class T> T* safe_cast(void* p) const {
        return typeName == typeid(T).name() ? static_cast<T*>(p) : nullptr;
    }

    // Deletes a payload that nobody took (a message dropped unread) and clears it. A payload set by
    // hand, without the payload constructor, has no deleter and is only cleared.
    void freePayload() {
        if (payload && payloadDeleter)
            payloadDeleter(payload);
        payload = nullptr;
    }

    Actor* sender = nullptr;
    std::int32_t code = 0;
    void* payload = nullptr;
    std::string typeName;
    // How to delete the payload, so that messages destroyed unread do not leak it.
    void (*payloadDeleter)(void*) = nullptr;

private:
    template <class T> static void deletePayloadAs(void* p) { std::default_delete<T>()(static_cast<T*>(p)); }
};

// Takes the payload out of `message` when it was made as a T: the caller owns it from then on and the
// message is left empty. Null, with the message unchanged, when there is none or it is of another type.
template <class T> std::unique_ptr<T> takePayload(Message* message) {
    T* payload = message->safe_cast<T>(message->payload);
    if (payload)
        message->payload = nullptr;
    return std::unique_ptr<T>(payload);
}

} // namespace Cueline
