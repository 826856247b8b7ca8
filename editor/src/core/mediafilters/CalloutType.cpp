/*
 * Finds a drawing's type by looking up the kind of the callout's root node in a list loaded on the
 * first call.
 */
#include "editor/core/mediafilters/CalloutType.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Settings.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <memory>

namespace VtEditor {

std::string calloutType(VtMediaLib::Callout const& callout) {
    static std::unique_ptr<VtMediaLib::Settings> const indices =
        VtMediaLib::Settings::create("calloutindices.plist");
    auto const drawing = callout.vectorNode()->value();
    // Without a drawing there is no kind to look up.
    if (!drawing)
        return {};
    return indices->subValue(drawing->kind(), "type", std::string());
}

} // namespace VtEditor
