/*
 * Composes each shared name from a fixed stem and the current suffix, looked up anew on every
 * call. Both processes must arrive at the same login name and suffix, or they address different
 * queues.
 */
#include "recorderipc/internal/ChannelNames.h"

#include "recorderipc/platform/LoginName.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

// The suffix the environment gives, when it is one that keeps the names single words of the shared
// memory's namespace.
std::string environmentSuffix() {
    char const* value = std::getenv("VT_RECORDER_CHANNEL_SUFFIX");
    if (!value)
        return std::string();
    std::string suffix(value);
    // The unsigned char parameter matters, since isalnum() is undefined for negative values.
    // "ed-1" passes; "ed/1" is dropped whole, not trimmed.
    bool const plain = suffix.size() <= 64 && std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '-' || c == '_';
                       });
    return plain ? suffix : std::string();
}

} // namespace

std::string ChannelNames::commandQueue() {
    // For user "ann" and suffix "_2" this gives "Veltrano_To_Recorder_ann_2".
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
    {
        std::lock_guard<std::mutex> lock(suffixMutex());
        // Setting an empty suffix therefore hands the choice back to the environment.
        if (!suffixStorage().empty())
            return suffixStorage();
    }
    return environmentSuffix();
}

} // namespace VtRecorderIPC::internal
