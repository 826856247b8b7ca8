// A transition on a picture track: a still-image clip without a picture of its own that holds at
// most one effect, the transition's, and occupies its span like any clip. Made by create, owned by
// its track through a shared pointer; readers take the project's read lock as each accessor says,
// changes run inside commands under the write lock.
#pragma once

#include "medialib/timeline/ImageMedia.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/Transition.h"

#include <memory>

namespace VtMediaLib {

class ImageTransition : public ImageMedia, public Transition, public TrackClip {
public:
    static std::shared_ptr<ImageTransition> create(long long duration,
                                                   std::weak_ptr<ThreadSafe const> const& lock);
    // The effect, when not null, is added through addEffect once the transition is owned by its
    // shared pointer.
    static std::shared_ptr<ImageTransition> create(long long duration, std::shared_ptr<Effect> const& effect,
                                                   std::weak_ptr<ThreadSafe const> const& lock);

    // Track range (0, duration); use create.
    ImageTransition(long long duration, std::weak_ptr<ThreadSafe const> const& lock);
    ~ImageTransition() override;

    // --- one effect at most ---
    // VtMediaLibException "add error: Image Transitions can only have one transition effect" when
    // the transition has its effect already.
    int addEffect(std::shared_ptr<Effect> effect) override;
    // Only into an empty transition at index 0, else VtMediaLibException "insert error: Image
    // Transitions can only have one transition effect".
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    // Replaces the effect (or adds the first one).
    void setEffect(std::shared_ptr<Effect> const& effect);

    // --- the transition ---
    Range<long long> transitionRange() const override;
    // The effect at index 0, or empty; under the read lock.
    std::shared_ptr<Effect const> transitionEffect() const override;
    std::shared_ptr<Media const> transitionMediaRepresentation() const override;

    // --- no picture: size 0, identity transform at every whole tick ---
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;
    // The same for callers holding the transition for change.
    virtual float width(SafeRational time);
    virtual float height(SafeRational time);
    Range<double> visualMediaRange() const override;
    // No screen recording behind it: an empty pointer.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    using VisualMediaImpl::transformAtTime;
    TransformMatrix transformAtTime(long long tick) const;

    // The still-image clip's start trim; its parameter editor keeps no trim sum.
    using ImageMedia::mediaEditor;
    MediaEditor* mediaEditor() override;

    // Empty: a transition offers no parameters to look up.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    int numParameters() const override;
    int numAttributes() const override;
    std::string description() const override;

    // --- kind ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    // A transition comes from no source.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;

    ImageTransition* clone() const override;

    // --- document: "start" and "duration" in ticks, the visual clip's body with the ident alone ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

protected:
    // A new editor bound to the copy.
    ImageTransition(ImageTransition const& other);

private:
    std::unique_ptr<MediaEditor> m_editor;
};

} // namespace VtMediaLib
