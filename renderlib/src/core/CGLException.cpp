/*
 * Joins the caller's text and the CGL error string with " - "; a null string leaves nothing after
 * the dash.
 */
#include "renderlib/core/CGLException.h"

#include "renderlib/gl/CGL.h"

namespace VtRenderLib {

namespace {
std::string messageFor(std::string const& text, int error) {
    char const* name = cgl::errorString(error);
    return text + " - " + (name != nullptr ? name : "");
}
} // namespace

CGLException::CGLException(std::string const& text, int error)
    : VtRenderLibException(messageFor(text, error)) {}

} // namespace VtRenderLib
