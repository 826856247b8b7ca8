// Edge function that slides a clip in horizontally from just beyond the
// canvas's left edge to its own position (used on "translation0", measured from
// the canvas centre). Needs the context handed to it when it is attached.
// A value owned by its EdgeModification; execute may run on any reading thread.
#pragma once

#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/EdgeModFunc.h"

#include <optional>

namespace VtMediaLib {

class MixerXSlideInFunc : public EdgeModFunc {
public:
    // Without context until setAuxInfo.
    MixerXSlideInFunc();

    MixerXSlideInFunc* clone() const override;
    // At progress 0 the clip's visible right edge meets the canvas's left edge;
    // at 1 the value is v. Without a live clip and timeline v comes back unchanged.
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    void setAuxInfo(AuxEdgeModInfo const& info) override;

    // "angle", always 0: the reader ignores it.
    void xmlAttributes(XMLOptions& options) const override;

private:
    std::optional<AuxEdgeModInfo> m_context;
};

} // namespace VtMediaLib
