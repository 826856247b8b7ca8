// A look at a binary property list before libplist reads it: libplist 2.2 keeps strings as
// NUL-terminated texts and aborts the process (an assertion) when it is asked for a string or a
// dictionary key that holds U+0000, which a binary list can encode. The readers of property lists
// refuse such a list with this check. Stateless; any thread.
#pragma once

#include <cstddef>

namespace VtBase::platform {

// Whether the bytes are a binary property list one of whose strings (ASCII or UTF-16, dictionary
// keys included) holds the character U+0000. Bytes that are no binary list, or whose tables do not
// hold together, are left for libplist to refuse: false.
bool binaryPlistHoldsNulInString(void const* bytes, std::size_t length);

} // namespace VtBase::platform
