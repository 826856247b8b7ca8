// Fades a value in over the edge region: 0 at its start, the full value at its end.
// Immutable; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class FadeInFunc : public EdgeModFunc {
public:
    FadeInFunc() = default;

    EdgeModFunc* clone() const override;
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;

    void xmlAttributes(XMLOptions& options) const override;
};

} // namespace VtMediaLib
