// Fades a value out over the edge region: the full value at its start, 0 at its end.
// Immutable; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class FadeOutFunc : public EdgeModFunc {
public:
    FadeOutFunc() = default;

    EdgeModFunc* clone() const override;
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;

    void xmlAttributes(XMLOptions& options) const override;
};

} // namespace VtMediaLib
