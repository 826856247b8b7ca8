// A broken enter/exit protocol between the drag controller and a destination: a second object
// entering while one is inside, or an update or exit of an object that is not the one inside.
// Deliberately not a std::exception; the drag controller catches it with the drag errors. Main thread.
#pragma once

namespace VtEditor {

class DragException {};

} // namespace VtEditor
