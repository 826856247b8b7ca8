// The still-image clip: a picture without time of its own (file image, screen-recording frame,
// text box, image transition). Its track range moves, trims and stretches freely; a start trim
// adds the cut clip time to its start-trim sum, to which its parameters are anchored. Abstract:
// the kinds supply size, media range and element name. Threads as for every visual clip.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/timeline/RationalStaticEditor.h"
#include "medialib/timeline/StaticEditor.h"
#include "medialib/timeline/VisualMediaImpl.h"

#include <memory>

namespace VtMediaLib {

class ImageMedia : public VisualMediaImpl {
public:
    ~ImageMedia() override = default;

    MediaEditor* mediaEditor() override { return m_editor.get(); }
    MediaEditor const* mediaEditor() const override { return m_editor.get(); }
    RationalMediaEditor* rationalMediaEditor() override { return m_rationalEditor.get(); }
    RationalMediaEditor const* rationalMediaEditor() const override { return m_rationalEditor.get(); }

    int numParameters() const override;
    int numAttributes() const override;
    // A StaticMediaState with the start-trim sum.
    std::shared_ptr<MediaState> state() const override;
    // One tick at track start 0, media range (0, 1), scalar 1, sum 0.
    std::shared_ptr<MediaState> defaultState() const override;
    void xmlName(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // Parameter time = start-trim sum + t / scalar, and back.
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;

    double trimStartSum() const;
    RationalTime rationalTrimStartSum() const;

protected:
    // Media range (mediaStart, 1) and a track duration of `duration` ticks, set up without telling
    // any observer.
    ImageMedia(long long mediaStart, long long duration, double minMediaStart, double maxMediaEnd,
               std::weak_ptr<ThreadSafe const> const& lock);
    // Editors of its own, bound to the copy; the sum is copied.
    ImageMedia(ImageMedia const& other);

private:
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
    RationalTime m_trimStartSum;
};

} // namespace VtMediaLib
