// Which visual clip lies under a canvas point at a tick: a pick ray from the timeline's camera
// through the point, tested against the clip each track shows, last track first, entering groups
// and looking past image transitions to the clips they join. Reads the model only; any thread (the
// accessors it calls take the project's read lock themselves).
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/timeline/HitTestResult.h"

#include <memory>

namespace VtMediaLib {

class Mixer;
class Timeline;

namespace HitTester {

// The point is in canvas units from the canvas centre (x right, y up; z unused). Without a mixer,
// the named mixer whose name sorts last is tested, else the visual mixer; VtMediaLibException
// "Could not perform hitTest, mixer not found" when there is neither.
HitTestResult hitTestAtLocation(std::shared_ptr<Timeline const> const& timeline, Point const& point,
                                long long time, std::shared_ptr<Mixer const> mixer);
std::shared_ptr<VisualMedia const> mediaAtLocation(std::shared_ptr<Timeline const> const& timeline,
                                                   Point const& point, long long time,
                                                   std::shared_ptr<Mixer const> mixer);

} // namespace HitTester

} // namespace VtMediaLib
