// The image description that every sample of a track of already compressed frames carries: the
// codec type, the frame size and depth, vendor 'Vobr' and a gamma of 2.2. Any thread.
#pragma once

#include "renderlib/moviewriter/KryImage.h"
#include "renderlib/moviewriter/MovieTypes.h"
#include "renderlib/moviewriter/SampleDescription.h"

namespace KryCapture {

// Null, with the status in *error (when given), when the description cannot be allocated.
VtRenderLib::SampleDescriptionHandle createImageDescription(VtRenderLib::tagKryImageFormat const& format,
                                                            VtRenderLib::OSType codecType,
                                                            VtRenderLib::OSErr* error = nullptr);

} // namespace KryCapture
