/*
 * Adds a turn that grows linearly with progress to an angle in radians; the stored context plays
 * no part in the result.
 */
#include "medialib/edgemods/RotateFunc.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

namespace {
constexpr double kFullTurn = 6.283185307179586;
}

RotateFunc::RotateFunc(std::int32_t numRotations) : m_numRotations(numRotations) {}

RotateFunc* RotateFunc::clone() const {
    return new RotateFunc(*this);
}

double RotateFunc::execute(SafeRational progress, double value) const {
    // With -1 rotations and value 0, progress 0.5 gives about -3.14; at progress 1 the whole turn
    // is complete and the orientation matches value again.
    return (m_numRotations * kFullTurn) * RationalUtil::toDouble(progress) + value;
}

std::string RotateFunc::ident() const {
    return "Rotate";
}

void RotateFunc::setAuxInfo(AuxEdgeModInfo const& info) {
    m_context = info;
}

void RotateFunc::xmlAttributes(XMLOptions& options) const {
    options.outStream() << "numRotations=\"" << m_numRotations << "\"";
}

} // namespace VtMediaLib
