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

// `text` null gives the default text "Abc"; an empty text stays empty. A duration of 0 ticks takes the
// "CalloutDuration" preference (whole seconds) at the project's edit rate; a length that is still not
// above 0 becomes 1 tick.
std::shared_ptr<VtMediaLib::Callout>
newDefaultTextCallout(std::shared_ptr<VtMediaLib::Project const> const& project, std::string const* text,
                      long long durationTicks);

} // namespace VtEditor
