// A look at a binary property list before libplist reads it: libplist 2.2 keeps strings as
// NUL-terminated texts and aborts the process (an assertion) when it is asked for a string or a
// dictionary key that holds U+0000, which a binary list can encode. The readers of property lists
// refuse such a list with this check. Stateless; any thread.
#pragma once

#include <cstddef>

namespace VtBase::platform {

// Whether the bytes are a binary property list one of whose strings (ASCII or UTF-16, dictionary
// keys included) holds the character U+0000. Every object the offset table points at is looked at,
// also one a damaged table places in the header or the tables, as libplist reads it there too. Bytes
// that are no binary list, or whose trailer places the offset table outside them, are left for
// libplist to refuse: false.
bool binaryPlistHoldsNulInString(void const* bytes, std::size_t length);

} // namespace VtBase::platform
