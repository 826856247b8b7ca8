// Accepts a screen recording's clips (alone or inside a joined clip) and, after each question,
// describes the clip it was last given: its cursor data, whether the cursor can fade, how many
// cursor effects it carries. Keeps those answers between calls, so one instance serves one caller
// at a time on the main thread.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

namespace VtMediaLib {
class ScreenMetaDataProvider;
}

namespace VtEditor {

class ScreenRecordingFilter : public MediaFilter {
public:
    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;

    bool mediaHasCursorData() const { return m_provider != nullptr; }
    bool mediaSupportsCursorOpacity() const { return m_supportsOpacity; }
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> screenMetaDataProvider() const {
        return m_provider;
    }
    // The last clip's cursor effects; 0 for a clip that is no recording.
    int numCursorEffects() const;

private:
    mutable bool m_supportsOpacity = false;
    mutable std::shared_ptr<VtMediaLib::Media const> m_lastMedia;
    mutable std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> m_provider;
};

} // namespace VtEditor
