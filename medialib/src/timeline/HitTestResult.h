// What a hit test found: the visual clip under the canvas point, where the pick ray meets it in
// the clip's own coordinates, and the groups enclosing it (outermost first). A plain value, made
// by HitTester for its caller on any thread.
#pragma once

#include "medialib/datatypes/Point.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Group;
class VisualMedia;

struct HitTestResult {
    // Empty when nothing was hit.
    std::shared_ptr<VisualMedia const> media;
    Point location;
    std::list<std::shared_ptr<Group const>> groups;
};

} // namespace VtMediaLib
