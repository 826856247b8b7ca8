// The axis-aligned rectangle that encloses what a set of clips shows at one timeline time, after a
// caller's matrix: each visible picture clip's geometry-cropped rectangle is carried through its own
// transform and then through the matrix. Stateless; takes no lock itself (each clip accessor locks
// as it does on its own), so any thread that may read the model may call it.
#pragma once

#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Media;

class VisualMediaUnionizer {
public:
    // (x, y, width, height); (0, 0, 0, 0) when no clip shows a picture at that time. Clips without
    // a picture are skipped; a group counts as one clip with its own rectangle and transform.
    static Rect<double> unionize(TransformMatrix const& matrix, SafeRational time,
                                 std::vector<std::shared_ptr<Media const>> const& medias);
};

} // namespace VtMediaLib
