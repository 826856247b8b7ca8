// Edge function that slides a clip out horizontally past the canvas's left
// edge: the mirror of MixerXSlideInFunc, which it holds and runs with the
// progress reversed. A value owned by its EdgeModification; execute may run
// on any reading thread.
#pragma once

#include "medialib/edgemods/MixerXSlideInFunc.h"

namespace VtMediaLib {

class MixerXSlideOutFunc : public EdgeModFunc {
public:
    MixerXSlideOutFunc();

    MixerXSlideOutFunc* clone() const override;
    // The inner slide at progress 1 - p: v at 0, beyond the left edge at 1.
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    // Handed on to the inner slide.
    void setAuxInfo(AuxEdgeModInfo const& info) override;

    // "angle", always 0.
    void xmlAttributes(XMLOptions& options) const override;

private:
    MixerXSlideInFunc m_inner;
};

} // namespace VtMediaLib
