// The base of the visual clips whose picture changes with time (video file clips, callouts):
// the visual clip implementation moved, trimmed and stretched through time-based editors.
// Abstract: the kinds supply size, media range, parameters, frames and element name. Threads as
// for every visual clip.
#pragma once

#include "medialib/timeline/RationalTemporalEditor.h"
#include "medialib/timeline/TemporalEditor.h"
#include "medialib/timeline/VisualMediaImpl.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class ImageMedia;

class VideoMedia : public VisualMediaImpl {
public:
    ~VideoMedia() override = default;

    MediaEditor* mediaEditor() override { return m_editor.get(); }
    MediaEditor const* mediaEditor() const override { return m_editor.get(); }
    RationalMediaEditor* rationalMediaEditor() override { return m_rationalEditor.get(); }
    RationalMediaEditor const* rationalMediaEditor() const override { return m_rationalEditor.get(); }

    int numParameters() const override;
    int numAttributes() const override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    std::string description() const override;
    // A still-image clip of the frame at the given time.
    virtual std::shared_ptr<ImageMedia> grabFrame(double time) = 0;

protected:
    VideoMedia(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
               std::weak_ptr<ThreadSafe const> const& lock);
    // Editors of its own, bound to the copy.
    VideoMedia(VideoMedia const& other);

private:
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
};

} // namespace VtMediaLib
