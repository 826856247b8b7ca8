#include "medialib/datatypes/Settings.h"

#include "medialib/datatypes/Settings_mac.h"

namespace VtMediaLib {

std::unique_ptr<Settings> Settings::create(std::string const& name) {
    return Settings_mac::create(name);
}

} // namespace VtMediaLib
