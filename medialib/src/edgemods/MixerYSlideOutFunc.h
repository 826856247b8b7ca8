// Edge function that slides a clip out vertically past the canvas's top edge
// (or ramps it down to 0 with angle 0): the mirror of MixerYSlideInFunc, which
// it holds and runs with the progress reversed. A value owned by its
// EdgeModification; execute may run on any reading thread.
#pragma once

#include "medialib/edgemods/MixerYSlideInFunc.h"

namespace VtMediaLib {

class MixerYSlideOutFunc : public EdgeModFunc {
public:
    explicit MixerYSlideOutFunc(double angle = 0);

    MixerYSlideOutFunc* clone() const override;
    // The inner function at progress 1 - p.
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    // Handed on to the inner function.
    void setAuxInfo(AuxEdgeModInfo const& info) override;

    double angle() const { return m_inner.angle(); }

    void xmlAttributes(XMLOptions& options) const override;

private:
    MixerYSlideInFunc m_inner;
};

} // namespace VtMediaLib
