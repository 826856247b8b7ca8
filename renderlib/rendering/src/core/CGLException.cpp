/*
 * Joins the message before the base constructor runs, with an empty string for a null name, since
 * appending a null pointer is undefined.
 */
#include "rendering/core/CGLException.h"

#include "rendering/gl/CGL.h"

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
