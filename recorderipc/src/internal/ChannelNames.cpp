#include "recorderipc/internal/ChannelNames.h"

#include "recorderipc/platform/LoginName.h"

#include <mutex>

namespace VtRecorderIPC::internal {

namespace {

std::mutex& suffixMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& suffixStorage() {
    static std::string value;
    return value;
}

} // namespace

std::string ChannelNames::commandQueue() {
    return "Veltrano_To_Recorder_" + platform::LoginName::current() + suffix();
}

std::string ChannelNames::counter() {
    return "Veltrano_MQ_Semaphore" + suffix();
}

void ChannelNames::setSuffixForTesting(std::string const& value) {
    std::lock_guard<std::mutex> lock(suffixMutex());
    suffixStorage() = value;
}

std::string ChannelNames::suffix() {
    std::lock_guard<std::mutex> lock(suffixMutex());
    return suffixStorage();
}

} // namespace VtRecorderIPC::internal
