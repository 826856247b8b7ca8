/*
 * Each call makes a new object that the caller alone owns.
 */
#include "medialib/datatypes/DefaultSettings.h"

namespace VtMediaLib {

std::unique_ptr<DefaultSettings> DefaultSettings::create(std::string const&) {
    return std::make_unique<DefaultSettings>();
}

} // namespace VtMediaLib
