// The image description that every sample of a track of already compressed frames carries: the
// codec type, the frame size and depth, vendor 'Vobr' and a gamma of 2.2. Any thread.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"
#include "vtbase/KryImage.h"

namespace KryCapture {

// Null, with the status in *error (when given), when the description cannot be allocated, or for a
// width or height above 65535, which it cannot hold (paramErr).
VtRenderLib::SampleDescriptionHandle createImageDescription(VtBase::tagKryImageFormat const& format,
                                                            VtRenderLib::OSType codecType,
                                                            VtRenderLib::OSErr* error = nullptr);

} // namespace KryCapture
