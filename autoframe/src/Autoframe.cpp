/*
 * Defines the engine interface's virtual destructor out of line, as defaulted.
 */
#include "autoframe/Autoframe.h"

namespace AutoframeNS {

Autoframe::~Autoframe() = default;

} // namespace AutoframeNS
