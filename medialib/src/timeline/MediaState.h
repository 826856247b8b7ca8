// A saved clip timing: track range, media range and scalar, taken before an edit so that the edit
// can be undone exactly, or built as a clip kind's default shape. Shared, read-only once handed
// out; any thread may read it.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

namespace VtMediaLib {

class Media;

class MediaState {
public:
    // Track range (0, 0), media range (0, 0), scalar 0.
    MediaState();
    // The clip's trackRange(), rationalMediaRange() and rationalScalar().
    explicit MediaState(Media const* media);
    // Restores tell the kinds apart by their dynamic type.
    virtual ~MediaState() = default;

    Range<long long> trackRange;
    Range<SafeRational> mediaRange;
    SafeRational scalar;
};

} // namespace VtMediaLib
