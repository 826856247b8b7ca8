// Fades from a fixed value at the start of the edge region to the parameter's
// value at its end.
// Immutable; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class FadeFromValueFunc : public EdgeModFunc {
public:
    explicit FadeFromValueFunc(double value);

    EdgeModFunc* clone() const override;
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    double value() const { return m_value; }

    void xmlAttributes(XMLOptions& options) const override;

private:
    double m_value;
};

} // namespace VtMediaLib
