// The clip that shows a vector drawing (arrows, shapes, speech bubbles, text areas) on the canvas.
// Owned by its track through a shared pointer, which must own it before its drawing is set; the
// drawing's root is told which clip shows it. Const members may be called by any thread allowed to
// read the model; changes run on the editing thread inside commands under the write lock.
#pragma once

#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/VideoMedia.h"

#include <memory>
#include <utility>

namespace VtMediaLib {

class VectorNode;
template <class T> class Attribute;

class Callout : public VideoMedia, public TrackClip {
public:
    using DrawingAttribute = Attribute<refcount_ptr<VectorNode const>>;

    // A callout without a drawing; the caller puts it under a shared pointer before anything else
    // uses it.
    static Callout* create(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> lock);
    Callout(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> const& lock);
    // A deep copy of the drawing; its parent link is set once the copy is shared.
    Callout(Callout const& other);
    Callout& operator=(Callout const&) = delete;
    ~Callout() override;

    // The drawing's attribute (its value is empty while there is no drawing). No lock.
    std::shared_ptr<DrawingAttribute> vectorNode();
    std::shared_ptr<DrawingAttribute const> vectorNode() const;

    // Whether the callout's text turns with it; true for a new callout, not saved.
    virtual std::shared_ptr<Attribute<bool>> autorotateText();
    // Under the project's read lock.
    virtual std::shared_ptr<Attribute<bool> const> autorotateText() const;

    // --- picture ---
    // A "width" ("height") parameter of the drawing's root wins, at parameter time 0; otherwise the
    // drawing's extent at the converted time. 0 without a drawing.
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;
    Range<double> visualMediaRange() const override;
    // No screen recording behind it: an empty pointer.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    // A callout has no frames to grab: empty.
    std::shared_ptr<ImageMedia> grabFrame(double time) override;

    // --- time: every parameter, the drawing's included, converts with the clip's media start and speed ---
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
    // The visual clip's parameters; the drawing's belong to its nodes.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;

    // The parameter of the clone (held by `clone`) that stands for `p`: found by name among the
    // clone's own, else at the same place in the clone's drawing. Throws VtMediaLibException
    // "calcClonerToCloneMap called for non clones" when the drawings no longer match in shape.
    std::pair<ParametricHolder, ParameterPtr> findCloneEquivalentParameter(ParametricHolder const& clone,
                                                                           ParameterPtr p) const override;

    // --- clones, state ---
    Callout* clone() const override;
    void setupSharedClone(std::shared_ptr<Media> const& clone) const override;
    // Track and media range as created.
    std::shared_ptr<MediaState> defaultState() const override;

    // --- kind ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;

    // --- XML: "Callout", the drawing in the attribute named "vectorNode" ---
    void xmlName(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    class ParentSetter;

    std::shared_ptr<DrawingAttribute> m_vectorNode;
    std::unique_ptr<ParentSetter> m_parentSetter;
    std::shared_ptr<Attribute<bool>> m_autorotateText;
    Range<long long> m_defaultRange;
};

} // namespace VtMediaLib
