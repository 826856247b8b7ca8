// The text callout the editor adds when the user asks for a new one (and a script makes a text box):
// an ellipse holding a text box, on no track. The caller places it; main thread only.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Callout;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

// The text a new callout shows when it is given none: "Abc" as rich text in white at 24 points, the
// look of a new text box, which reads on the dark pictures of a screen recording.
std::string const& defaultCalloutText();

// `text` null gives the default text; an empty text stays empty. A duration of 0 ticks takes the
// "CalloutDuration" preference (whole seconds) at the project's edit rate; a length that is still not
// above 0 becomes 1 tick.
std::shared_ptr<VtMediaLib::Callout>
newDefaultTextCallout(std::shared_ptr<VtMediaLib::Project const> const& project, std::string const* text,
                      long long durationTicks);

} // namespace VtEditor
