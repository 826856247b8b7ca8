// The type of a callout's drawing ("Callout", "Arrow", "Shape", "Highlighter", "Blur", "Text") as
// "calloutindices.plist" in the resources gives it under the kind of the drawing's root; empty for a
// kind the list lacks, a callout without a drawing, or a missing list. The list is read once per
// process. Main thread.
#pragma once

#include <string>

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

std::string calloutType(VtMediaLib::Callout const& callout);

} // namespace VtEditor
