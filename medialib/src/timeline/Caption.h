// A clip of timed caption texts: each keyframe of its "captionData" parameter starts a caption
// that lasts until the next. Bounded (trimmable within its initial span) or free to be extended.
// Owned by its track through a shared pointer; const accessors read under the project's read lock,
// the non-const ones serve commands that already hold the write lock.
#pragma once

#include "medialib/datatypes/CaptionData.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/MediaImpl.h"
#include "medialib/timeline/TrackClip.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Subject;
template <class T> class Attribute;
template <class T> class LeftParameter;

class Caption : public MediaImpl, public CaptionableMedia, public TrackClip {
public:
    // One caption at time 0 holding the text and position; the clip lasts `lengthTicks`. A free
    // caption (allowTrimOut) has no media limits, a bounded one the limits 0 and its length.
    Caption(std::string const& text, CaptionData::Position position, long long lengthTicks,
            std::weak_ptr<ThreadSafe const> lock, bool allowTrimOut);
    // Copies of the keyframes, ident and flag; no observers.
    Caption(Caption const& other);
    Caption& operator=(Caption const&) = delete;
    ~Caption() override;

    bool allowTrimOut() const { return m_allowTrimOut; }

    // --- editors ---
    MediaEditor* mediaEditor() override;
    MediaEditor const* mediaEditor() const override;
    RationalMediaEditor* rationalMediaEditor() override;
    RationalMediaEditor const* rationalMediaEditor() const override;

    // --- captions and table of contents ---
    std::shared_ptr<LeftParameter<CaptionData>> captions() override;
    std::shared_ptr<LeftParameter<CaptionData> const> captions() const override;
    bool hasCaptions() const override;
    std::shared_ptr<Parameter<std::string>> toc() override;
    std::shared_ptr<Parameter<std::string> const> toc() const override;

    // --- parameters ---
    int numParameters() const override;
    int numAttributes() const override;
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;

    // --- identity, lock, observers ---
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    std::string description() const override;
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // --- kind, clones ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;
    Caption* clone() const override;

    // --- XML: "Caption" with maxMediaDuration and allowTrimOut ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<LeftParameter<CaptionData>> m_captions;
    std::shared_ptr<Parameter<std::string>> m_toc;
    std::unique_ptr<MediaEditor> m_mediaEditor;
    std::unique_ptr<RationalMediaEditor> m_rationalMediaEditor;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_lock;
    bool m_allowTrimOut;
};

} // namespace VtMediaLib
