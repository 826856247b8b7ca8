// The catalogue of the 184 two-letter ISO 639-1 language codes with their
// English and native names (UTF-8). Constant data: any thread may call these
// functions at any time.
#pragma once

#include <string>

namespace VtMediaLib {
namespace Languages {

// True when the catalogue has the code (ASCII letter case ignored). A code
// that is not exactly two bytes long throws std::runtime_error
// "invalid language code" rather than answering false.
bool isValidLanguage(std::string const& code);

// The names of a known code; an unknown code, or one that is not two bytes
// long, throws std::runtime_error "invalid language code". The native name
// may be empty (lu) and may hold marks and tabs that belong to the text.
std::string nativeNameForLanguage(std::string const& code);
std::string englishNameForLanguage(std::string const& code);

} // namespace Languages
} // namespace VtMediaLib
