// Fades from the parameter's value at the start of the edge region to a fixed
// value at its end.
// Immutable; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class FadeToValueFunc : public EdgeModFunc {
public:
    explicit FadeToValueFunc(double value);

    EdgeModFunc* clone() const override;
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    double value() const { return m_value; }

    void xmlAttributes(XMLOptions& options) const override;

private:
    double m_value;
};

} // namespace VtMediaLib
