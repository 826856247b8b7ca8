// The capture engine's points and rectangles are those of the stream data files it writes, which
// libKryStreamData defines; they are named here in the engine's namespace.
#pragma once

#include "krystreamdata/CaptureGeometry.h"

namespace KryCapture {

using KryStreamData::CGPoint;
using KryStreamData::CGRect;

} // namespace KryCapture
