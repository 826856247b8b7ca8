// Edge function that slides a clip in vertically from just beyond the canvas's
// top edge (used on "translation1"), or, with an angle of 0, ramps the value up
// from 0. The formula is chosen once, from the angle given at construction.
// A value owned by its EdgeModification; execute may run on any reading thread.
#pragma once

#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/EdgeModFunc.h"

namespace VtMediaLib {

class MixerYSlideInFunc : public EdgeModFunc {
public:
    // Any angle but 0 (NaN included) slides.
    explicit MixerYSlideInFunc(double angle = 0);

    MixerYSlideInFunc* clone() const override;
    // Ramp: progress times v, no context read. Slide: at progress 0 the clip's
    // centre lies half a canvas and half a clip above the canvas centre, at 1
    // it is v; without a live clip and timeline v comes back unchanged.
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    void setAuxInfo(AuxEdgeModInfo const& info) override;

    double angle() const { return m_angle; }

    void xmlAttributes(XMLOptions& options) const override;

private:
    AuxEdgeModInfo m_context;
    double m_angle;
    bool m_ramp;
};

} // namespace VtMediaLib
