// Programming errors of the selection (a missing window list, a misused constructor) end in an
// exception that names the method, the source file, the line and the message.
#pragma once

#include <stdexcept>
#include <string>

namespace Zonepicker {

[[noreturn]] inline void assertionFailure(char const* method, char const* file, int line,
                                          std::string const& message) {
    throw std::logic_error(std::string(method) + " (" + file + ":" + std::to_string(line) + "): " + message);
}

} // namespace Zonepicker

#define ZP_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::Zonepicker::assertionFailure(__func__, __FILE__, __LINE__, message);                           \
    } while (0)
