/*
 * Defines the cursor texts, which also become keys of the widget factory's cursor map.
 * Initialisers of static objects in other source files must not rely on them, as they may not be
 * built yet.
 */
#include "editor/core/factories/CursorNames.h"

namespace VtEditor {

std::string const CursorNames::ActionResize = "ActionResize";
std::string const CursorNames::Arrow = "Arrow";
std::string const CursorNames::ExtendFrameLeft = "ExtendFrameLeft";
std::string const CursorNames::ExtendFrameRight = "ExtendFrameRight";
std::string const CursorNames::OpenHand = "OpenHand";
std::string const CursorNames::ResizeLeft = "ResizeLeft";
std::string const CursorNames::ResizeLeftRight = "ResizeLeftRight";
std::string const CursorNames::ResizeRight = "ResizeRight";
std::string const CursorNames::ResizeUpDown = "ResizeUpDown";
// This text differs from the constant's name, so a platform must match "ClipSpeedCursor";
// "ClipSpeedResize" would be another key.
std::string const CursorNames::ClipSpeedResize = "ClipSpeedCursor";

} // namespace VtEditor
