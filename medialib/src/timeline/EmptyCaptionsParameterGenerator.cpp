/*
 * Makes captions parameters on request: generate() returns a new one at each call, tied to the
 * given media and lock, and clone() gives a copied clip a generator of its own.
 */
#include "medialib/timeline/EmptyCaptionsParameterGenerator.h"

#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

EmptyCaptionsParameterGenerator* EmptyCaptionsParameterGenerator::clone() const {
    return new EmptyCaptionsParameterGenerator(*this);
}

std::shared_ptr<LeftParameter<CaptionData>>
EmptyCaptionsParameterGenerator::generate(Media const* media, std::weak_ptr<ThreadSafe const> lock) {
    return std::make_shared<LeftParameter<CaptionData>>(std::move(lock), "captions", media);
}

} // namespace VtMediaLib
