#include "medialib/datatypes/DefaultSettings.h"

namespace VtMediaLib {

std::unique_ptr<DefaultSettings> DefaultSettings::create(const std::string&) {
    return std::make_unique<DefaultSettings>();
}

} // namespace VtMediaLib
