// The changed-rectangle list the engine carries from its inputs to the "dirtyrect.dat" writer is the
// stream data files' own, which libKryStreamData defines; it is named here in the engine's namespace.
#pragma once

#include "krystreamdata/DirtyRectArray.h"

namespace KryCapture {

using KryStreamData::DirtyRectArray;

} // namespace KryCapture
