// The faces of a clip that the action layer uses besides its Media interface: every real clip kind
// is also an effect list, an observable object and a part of a project. Internal to the library.
#pragma once

#include "medialib/timeline/Media.h"

namespace VtMediaLib {
class Effectable;
class Observable;
class SubProject;
} // namespace VtMediaLib

namespace ZuMediaLib {

// The clip's effects; null for a clip that carries none.
VtMediaLib::Effectable const* effectsOf(VtMediaLib::Media const& media);
int numEffectsOf(VtMediaLib::Media const& media);
VtMediaLib::Observable const* observableOf(VtMediaLib::Media const& media);
VtMediaLib::SubProject const* subProjectOf(VtMediaLib::Media const& media);

} // namespace ZuMediaLib
