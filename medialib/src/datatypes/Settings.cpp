#include "medialib/datatypes/Settings.h"

#include "medialib/datatypes/Settings_mac.h"

namespace VtMediaLib {

std::unique_ptr<Settings> Settings::create(const std::string& name) {
    return Settings_mac::create(name);
}

} // namespace VtMediaLib
