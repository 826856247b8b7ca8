#include "recorderipc/Params.h"

#include "recorderipc/internal/ChannelNames.h"

#include <string>

namespace VtRecorderIPC {

const char* Params::toRecorderQueueName() {
    static std::string name;
    name = internal::ChannelNames::commandQueue();
    return name.c_str();
}

const char* Params::messageQueueSemaphoreName() {
    static std::string name;
    name = internal::ChannelNames::counter();
    return name.c_str();
}

const char* Params::messageCounterName() {
    return "Veltrano_Message_Counter";
}

} // namespace VtRecorderIPC
