// The older text annotation: a still-image clip that shows a (rich) text in a box of fixed width
// and height. Owned by its track through a shared pointer; const accessors read under the
// project's read lock, the non-const ones serve commands that already hold the write lock.
#pragma once

#include "medialib/timeline/ImageMedia.h"
#include "medialib/timeline/TrackClip.h"

#include <memory>
#include <string>

namespace VtMediaLib {

template <class T> class Attribute;
template <class T> class LeftParameter;

class TextBox : public ImageMedia, public TrackClip {
public:
    // One text keyframe at time 0; the box lies at track position 0 and lasts `lengthTicks`.
    TextBox(std::string const& text, long long lengthTicks, float width, float height,
            std::weak_ptr<ThreadSafe const> lock);
    TextBox(TextBox const& other);
    TextBox& operator=(TextBox const&) = delete;
    ~TextBox() override;

    std::shared_ptr<LeftParameter<std::string>> text();
    std::shared_ptr<LeftParameter<std::string> const> text() const;
    std::shared_ptr<Attribute<float>> widthAttr();
    std::shared_ptr<Attribute<float> const> widthAttr() const;
    std::shared_ptr<Attribute<float>> heightAttr();
    std::shared_ptr<Attribute<float> const> heightAttr() const;

    // --- picture: the box's size, the same at every time ---
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;
    // For callers that hold the lock already.
    virtual float width(SafeRational time);
    virtual float height(SafeRational time);
    Range<double> visualMediaRange() const override;
    // No screen recording behind it: an empty pointer.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;

    // --- parameters ---
    int numParameters() const override;
    int numAttributes() const override;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    std::string description() const override;

    // --- kind, clones ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;
    TextBox* clone() const override;

    // --- XML: "TextBox" with start, duration, width, height and trimStartSum ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<LeftParameter<std::string>> m_text;
    std::shared_ptr<Attribute<float>> m_width;
    std::shared_ptr<Attribute<float>> m_height;
};

} // namespace VtMediaLib
