// A failed context or pixel format call: the caller's text, " - " and the name of the error code
// (nothing after the dash when the code has no name).
#pragma once

#include "rendering/core/VtRenderLibException.h"

#include <string>

namespace VtRenderLib {

class CGLException : public VtRenderLibException {
public:
    CGLException(std::string const& text, int error);
};

} // namespace VtRenderLib
