// The accessibility bus of the session, made ready once: the accessibility library ends the process
// when it finds no bus, so the bus is looked for (its address from AT_SPI_BUS_ADDRESS, the X root
// property AT_SPI_BUS or the session bus's org.a11y.Bus) and tried before the library is started. Every
// use of the library holds lock(): it is not safe for two threads at once. Any thread.
#pragma once

#include <mutex>

namespace Zonecommon {

class AccessibilityBus {
public:
    // Whether the library is started on a bus that answered; asked once per process.
    static bool available();
    static std::recursive_mutex& lock();
};

} // namespace Zonecommon
