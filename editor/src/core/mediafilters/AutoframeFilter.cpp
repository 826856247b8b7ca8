/*
 * Takes what the screen recording test accepts and drops a clip that is itself a still; a null
 * clip fails the first test.
 */
#include "editor/core/mediafilters/AutoframeFilter.h"

#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "medialib/timeline/ScreenIMFile.h"

namespace VtEditor {

bool AutoframeFilter::acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const {
    return ScreenRecordingFilter().acceptsMedia(media) &&
           dynamic_cast<VtMediaLib::ScreenIMFile const*>(media.get()) == nullptr;
}

} // namespace VtEditor
