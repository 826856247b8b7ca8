// Whether two callout drawings look the same: the same kind of root, the same fill, stroke, font and
// radius values (within 0.001), the same end shapes, dash, alignment and fill style, and the same
// rich text, characters and formatting alike. Each name counts at its first place in a drawing,
// searched depth first. Only reads the drawings; stateless; main thread (the text goes through the
// Qt half's rich text).
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/refcount_ptr.h"

namespace VtMediaLib {
class VectorNode;
}

namespace VtEditor {

class CalloutUtil {
public:
    using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

    static bool areVectorNodesSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b,
                                            VtMediaLib::RationalTime t);

    // The three parts of the test: the twelve number parameters, the five text parameters, the text.
    static bool areDoubleParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b,
                                             VtMediaLib::RationalTime t);
    static bool areStringParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b,
                                             VtMediaLib::RationalTime t);
    static bool areTextParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b,
                                           VtMediaLib::RationalTime t);
};

} // namespace VtEditor
