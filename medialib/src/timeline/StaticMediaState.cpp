/*
 * Builds the saved state: the base keeps the clip, this class the sum.
 */
#include "medialib/timeline/StaticMediaState.h"

namespace VtMediaLib {

StaticMediaState::StaticMediaState(Media const* media, RationalTime sum)
    : MediaState(media), trimStartSum(sum) {}

} // namespace VtMediaLib
