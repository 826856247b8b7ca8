/*
 * Carries a transition's bin, description and length through a drag, with both constructors
 * meeting in one so that the length is limited in a single place.
 */
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"

#include "actionlib/EdgeTransitionBin.h"

#include <algorithm>

namespace VtEditor {

// The length is raised to at least one tick: 0 or -5 becomes 1, while 25 stays 25.
EdgeTransitionDragObject::EdgeTransitionDragObject(DragController* controller, BinPtr bin,
                                                   ZuMediaLib::TransitionDescription description,
                                                   long long durationTicks, Rect const&,
                                                   Point const& locationRelativeToMouse, Widget* widget,
                                                   ProjectPtr project)
    : DispatchedDragObject(controller, widget, std::move(project), locationRelativeToMouse, true),
      m_bin(std::move(bin)), m_description(std::move(description)), m_duration(std::max(durationTicks, 1LL)) {
}

// For a drag without a widget: an empty rectangle, a zero offset and a null widget go to the
// constructor above.
EdgeTransitionDragObject::EdgeTransitionDragObject(DragController* controller, BinPtr bin,
                                                   ZuMediaLib::TransitionDescription description,
                                                   long long durationTicks, ProjectPtr project)
    : EdgeTransitionDragObject(controller, std::move(bin), std::move(description), durationTicks, Rect(),
                               Point(0, 0), nullptr, std::move(project)) {}

// The bin must not be null here, as it is dereferenced unchecked.
std::string const& EdgeTransitionDragObject::groupName() const {
    return m_bin->groupName();
}

} // namespace VtEditor
