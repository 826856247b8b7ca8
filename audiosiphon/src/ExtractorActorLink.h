// The caller's end of an extractor actor, shared by the asynchronous front ends: it owns the actor and
// the receiver its answers arrive on, sends requests and stops the actor. Used on the front end's
// thread only; the actor runs between start() and stop().
#pragma once

#include "audiosiphon/ExtractorMessages.h"
#include "cueline/FourCharCode.h"
#include "cueline/Message.h"
#include "cueline/Receiver.h"

#include <cstdint>
#include <memory>

namespace AudioSiphon {

template <class ActorType> struct ExtractorActorLink {
    std::unique_ptr<ActorType> actor;
    std::unique_ptr<Cueline::Receiver> receiver;

    // Takes over a created actor, routes every answer a caller waits for to the receiver and starts it.
    void start(ActorType* created) {
        actor.reset(created);
        receiver = std::make_unique<Cueline::Receiver>();
        for (std::int32_t code :
             {kChannelLayout, kStreamDescription, kLocation, kBufferFilled, kRequestFailed})
            actor->addListener(code, receiver.get(), code);
        actor->start();
    }
    // Lets the actor finish the messages queued so far, then joins it.
    void stop() {
        send(Cueline::fourCharCode("quit"));
        actor->join();
        actor.reset();
        receiver.reset();
    }

    void send(std::int32_t code) {
        Cueline::Message message;
        message.code = code;
        actor->receive(&message);
    }
    template <class T> void send(std::int32_t code, T* payload) {
        Cueline::Message message(code, Cueline::unique_ptr<T>(payload));
        actor->receive(&message);
    }
};

} // namespace AudioSiphon
