/*
 * Offers the channel names as C strings; the suffix itself lives in ChannelNames, so a newly set
 * one shows in the next queue or semaphore name requested.
 */
#include "recorderipc/Params.h"

#include "recorderipc/internal/ChannelNames.h"

#include <string>

namespace VtRecorderIPC {

char const* Params::toRecorderQueueName() {
    // Static so that the returned pointer outlives the call.
    static std::string name;
    name = internal::ChannelNames::commandQueue();
    return name.c_str();
}

char const* Params::messageQueueSemaphoreName() {
    static std::string name;
    name = internal::ChannelNames::counter();
    return name.c_str();
}

char const* Params::messageCounterName() {
    // A literal: the suffix is not applied.
    return "Veltrano_Message_Counter";
}

std::string Params::channelSuffix() {
    return internal::ChannelNames::suffix();
}

void Params::setChannelSuffix(std::string const& suffix) {
    internal::ChannelNames::setSuffixForTesting(suffix);
}

} // namespace VtRecorderIPC
