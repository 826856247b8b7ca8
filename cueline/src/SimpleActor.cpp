#include "cueline/SimpleActor.h"

#include "cueline/FourCharCode.h"
#include "cueline/platform/PosixThread.h"

namespace Cueline {

namespace {
constexpr std::int32_t kQuit = fourCharCode("quit");
constexpr std::int32_t kRelease = fourCharCode("rels");
constexpr std::int32_t kRetain = fourCharCode("retn");
} // namespace

void SimpleActor::run() {
    platform::setCurrentThreadName(name());
    init();
    while (m_running) {
        Message message;
        if (!poll(&message))
            continue;
        if (message.code == kRetain) {
            ++m_holdCount;
        } else if (message.code == kQuit || message.code == kRelease) {
            // Each 'retn' buys one more 'quit' or 'rels': a fresh actor stops at the first, one that
            // was retained once at the second.
            if (--m_holdCount < 0) {
                m_running = false;
                quit();
            }
        } else {
            handleMessage(&message);
        }
        // Whatever payload the handler did not take (or a control message carried) ends here.
        message.freePayload();
    }
}

} // namespace Cueline
