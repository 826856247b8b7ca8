/*
 * Writes the time into the message through its stream operator, and keeps the time itself so that
 * handlers need not parse the text.
 */
#include "medialib/exceptions/KeyFrameException.h"

#include <sstream>

namespace VtMediaLib {

namespace {

std::string keyFrameMessage(RationalTime const& time) {
    std::ostringstream out;
    out << "Invalid KeyFrame operation at time " << time;
    return out.str();
}

} // namespace

KeyFrameException::KeyFrameException(RationalTime const& time)
    : VtMediaLibException(keyFrameMessage(time)), m_time(time) {}

} // namespace VtMediaLib
