// The model's own captions generator: an empty parameter named "captions", scaled by the clip.
// Shared by the clip that holds it.
#pragma once

#include "medialib/timeline/CaptionsParameterGenerator.h"

namespace VtMediaLib {

class EmptyCaptionsParameterGenerator : public CaptionsParameterGenerator {
public:
    EmptyCaptionsParameterGenerator* clone() const override;
    std::shared_ptr<LeftParameter<CaptionData>> generate(Media const* media,
                                                         std::weak_ptr<ThreadSafe const> lock) override;
};

} // namespace VtMediaLib
