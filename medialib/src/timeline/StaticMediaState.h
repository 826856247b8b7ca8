// The saved timing of a clip without time of its own (a still image): a MediaState plus the
// parameter time cut off at the clip's start so far. Shared and read-only like every state.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/timeline/MediaState.h"

namespace VtMediaLib {

class StaticMediaState : public MediaState {
public:
    StaticMediaState(Media const* media, RationalTime trimStartSum);

    RationalTime trimStartSum;
};

} // namespace VtMediaLib
