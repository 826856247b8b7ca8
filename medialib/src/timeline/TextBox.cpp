/*
 * Implements a still-image clip whose content is a text parameter with keyframes and whose box
 * size is two plain attributes. The const accessors take the project's read lock and the non-const
 * ones do not, so a method that already holds the lock for reading may take it again through them.
 * Copying goes through clone, which makes the members independent and then sets up the edge
 * modifications on the finished copy. The writers split the state between the element's own
 * attributes and its nested blocks.
 */
#include "medialib/timeline/TextBox.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"

#include <iomanip>
#include <sstream>

namespace VtMediaLib {

namespace {

// The document reads the sum back as whole ticks: a whole sum is written as an integer, whatever
// its size, so that large sums do not turn into a six-digit exponent form; a fractional sum keeps
// every digit a double has.
std::string trimStartSumText(RationalTime const& sum) {
    // A sum of 1234567 is written in full, while 1/3 becomes 0.33333333333333331.
    SafeRational const value = sum.asRational();
    std::ostringstream out;
    if (value.denominator() == 1)
        out << value.numerator();
    else
        out << std::setprecision(17) << sum.asDouble();
    return out.str();
}

} // namespace

// A still image is one tick of media.
TextBox::TextBox(std::string const& text, long long lengthTicks, float width, float height,
                 std::weak_ptr<ThreadSafe const> lock)
    : Media(), ImageMedia(0, lengthTicks, 0.0, 1.0, lock),
      m_text(std::make_shared<LeftParameter<std::string>>(lock, "text", nullptr)),
      m_width(std::make_shared<Attribute<float>>(width, lock)),
      m_height(std::make_shared<Attribute<float>>(height, lock)) {
    // With this keyframe in place a new box has its text from the start, even when the text is
    // empty.
    m_text->addKeyFrame(RationalTime(0), text, RationalTime(0));
}

// Media is a virtual base, so it is initialised here and not by ImageMedia; without naming it, the
// copy would get a default Media. The text, width and height are cloned so that editing the copy
// leaves the original alone.
TextBox::TextBox(TextBox const& other)
    : Media(other), ImageMedia(other), TrackClip(other), m_text(other.text()->clone()),
      m_width(other.widthAttr()->clone()), m_height(other.heightAttr()->clone()) {}

TextBox::~TextBox() = default;

std::shared_ptr<LeftParameter<std::string>> TextBox::text() {
    return m_text;
}

std::shared_ptr<LeftParameter<std::string> const> TextBox::text() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_text;
}

std::shared_ptr<Attribute<float>> TextBox::widthAttr() {
    return m_width;
}

std::shared_ptr<Attribute<float> const> TextBox::widthAttr() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_width;
}

std::shared_ptr<Attribute<float>> TextBox::heightAttr() {
    return m_height;
}

std::shared_ptr<Attribute<float> const> TextBox::heightAttr() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_height;
}

// --- picture ---

float TextBox::width(SafeRational) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_width->value();
}

float TextBox::height(SafeRational) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_height->value();
}

float TextBox::width(SafeRational) {
    return m_width->value();
}
float TextBox::height(SafeRational) {
    return m_height->value();
}

Range<double> TextBox::visualMediaRange() const {
    return mediaRange();
}

std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> TextBox::screenMetaData() const {
    return nullptr;
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> TextBox::screenMetaData() {
    return nullptr;
}

// --- parameters ---

int TextBox::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The one added is the text.
    return ImageMedia::numParameters() + 1;
}

int TextBox::numAttributes() const {
    // The two added are width and height, which are written on the element itself and not in the
    // Attributes block.
    return ImageMedia::numAttributes() + 2;
}

std::unique_ptr<Parametric::ParameterList> TextBox::parameterVector() const {
    // The toc parameter is listed even without keyframes, unlike in the document, where it is then
    // left out.
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    list->push_back(text());
    Transformer::addTransformerParametersToParameters(this, list.get());
    addVectorParamToParameters(sourceCropParam(), list.get());
    addVectorParamToParameters(geometryCropParam(), list.get());
    list->push_back(opacity());
    list->push_back(toc());
    return list;
}

std::string TextBox::description() const {
    return std::string();
}

// --- kind, clones ---

void TextBox::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // The cast goes from the base pointer back to this class so that the dispatcher's TextBox
    // overload is chosen. The clip must already be owned by a shared pointer.
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<TextBox const>(shared_from_this()));
}

void TextBox::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<TextBox>(shared_from_this()));
}

MediaKind TextBox::mediaKind() const {
    return MediaKind::TextBox;
}

bool TextBox::isInstanceOf(std::shared_ptr<Source const> const&) const {
    // The text comes from the clip itself and not from a source, so the answer is the same for any
    // argument, null included.
    return false;
}

TextBox* TextBox::clone() const {
    // The lock is held until the edge modifications are done, so the copy shows one state of the
    // clip. They need the finished copy as their target, hence the separate step after
    // construction. The unique pointer frees the copy if that step throws; after release the
    // caller owns it.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto copy = std::make_unique<TextBox>(*this);
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), this);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), this);
    return copy.release();
}

// --- XML ---

void TextBox::xmlName(XMLOptions& options) const {
    options.outStream() << "TextBox";
}

void TextBox::xmlAttributes(XMLOptions& options) const {
    // One read of the range supplies both numbers, so start and duration belong together.
    Range<long long> const range = trackRange();
    options.outStream() << "start=\"" << range.start() << "\" duration=\"" << range.duration()
                        << "\" width=\"" << m_width->value() << "\" height=\"" << m_height->value()
                        << "\" trimStartSum=\"" << trimStartSumText(rationalTrimStartSum()) << '"';
}

void TextBox::xmlOfParameters(XMLOptions& options, int indent) const {
    ImageMedia::xmlOfParameters(options, indent);
    text()->toXML(options, indent, "name=\"text\"");
    std::shared_ptr<Parameter<std::string> const> const tocParam = toc();
    // An empty toc is left out of the document.
    if (tocParam->numKeyFrames() > 0)
        tocParam->toXML(options, indent, "name=\"toc\"");
}

void TextBox::xmlOfAttributes(XMLOptions& options, int indent) const {
    identAttribute()->toXML(options, indent, "name=\"ident\"");
}

} // namespace VtMediaLib
