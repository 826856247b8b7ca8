// Slides a value in by a distance (kept as given) that shrinks linearly to 0
// over the edge region.
// Immutable; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class LinearSlideInFunc : public EdgeModFunc {
public:
    explicit LinearSlideInFunc(double value);

    EdgeModFunc* clone() const override;
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    double value() const { return m_value; }

    void xmlAttributes(XMLOptions& options) const override;

private:
    double m_value;
};

} // namespace VtMediaLib
