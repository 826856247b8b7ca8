/*
 * Keeps one process-wide pointer to the transport in use, and falls back to a built-in object that
 * answers every call with false, null or an empty list, so callers need no null check.
 */
#include "recorder/AppleEventTransport.h"

#include <atomic>

namespace KryCapture {

namespace {

// Presentation programs have no scripting service on this platform.
class NoAppleEventTransport : public AppleEventTransport {
public:
    bool available() const override { return false; }
    bool nextProcess(ProcessSerialNumber*, std::string*) override { return false; }
    std::unique_ptr<AppleEventInterface> send(AppleEventAddress const&, uint32_t, uint32_t,
                                              std::string const&, std::vector<int32_t> const&) override {
        return nullptr;
    }
    std::vector<ProcessSerialNumber> windowOwnersFrontToBack() override { return {}; }
};

NoAppleEventTransport none;
std::atomic<AppleEventTransport*> installed{nullptr};

} // namespace

AppleEventTransport& AppleEventTransport::current() {
    // Load the atomic once: testing and dereferencing separate loads could meet a null stored by
    // install in between.
    AppleEventTransport* transport = installed;
    return transport != nullptr ? *transport : none;
}

void AppleEventTransport::install(AppleEventTransport* transport) {
    installed = transport;
}

} // namespace KryCapture
