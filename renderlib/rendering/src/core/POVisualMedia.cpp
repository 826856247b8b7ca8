/*
 * Gives the abstract base POVisualMedia its defaulted destructor out of line.
 */
#include "rendering/core/POVisualMedia.h"

namespace VtRenderLib {

POVisualMedia::~POVisualMedia() = default;

} // namespace VtRenderLib
