// Operations of the window's later sections that construction and layout already call: each does
// nothing here (or answers "no") until its section implements it, and whoever implements one takes
// its body out of this file.
#include "editor/core/widgets/MainEditorWindow.h"

namespace VtEditor {} // namespace VtEditor
