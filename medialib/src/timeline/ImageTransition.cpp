/*
 * Implements a clip that stands for a transition: it has a place and a duration on the track and
 * at most one effect, but no picture, so its sizes are zero. The effect is stored by the visual
 * clip base, and the limit is kept by addEffect and insertEffect; create and setEffect go through
 * addEffect and so obey it too. Readers can therefore look at index 0 alone. The clip's track
 * range is the single source for the transition range and for the start and duration written to
 * the document.
 */
#include "medialib/timeline/ImageTransition.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/StaticEditor.h"

namespace VtMediaLib {

std::shared_ptr<ImageTransition> ImageTransition::create(long long duration,
                                                         std::weak_ptr<ThreadSafe const> const& lock) {
    return std::make_shared<ImageTransition>(duration, lock);
}

std::shared_ptr<ImageTransition> ImageTransition::create(long long duration,
                                                         std::shared_ptr<Effect> const& effect,
                                                         std::weak_ptr<ThreadSafe const> const& lock) {
    auto transition = create(duration, lock);
    // The effect's parent is taken from the transition's shared pointer, so it can only be added now.
    if (effect)
        transition->addEffect(effect);
    return transition;
}

// Media is a virtual base and is constructed here, not by ImageMedia. The clip starts at tick 0,
// so a duration of 30 gives a start of 0 and a duration of 30 until the clip is placed.
ImageTransition::ImageTransition(long long duration, std::weak_ptr<ThreadSafe const> const& lock)
    : Media(), ImageMedia(0, duration, 0.0, 0.0, lock), Transition(), TrackClip(),
      m_editor(std::make_unique<StaticEditor>(this)) {}

// Media must be passed the other clip explicitly, because a virtual base left out of a written
// copy constructor would be default-constructed. The editor is held by a unique pointer and refers
// to its clip, so it is made anew and not taken over.
ImageTransition::ImageTransition(ImageTransition const& other)
    : Media(other), ImageMedia(other), Transition(other), TrackClip(other),
      m_editor(std::make_unique<StaticEditor>(this)) {}

ImageTransition::~ImageTransition() = default;

int ImageTransition::addEffect(std::shared_ptr<Effect> effect) {
    // The count is tested before the base class is called, so a refused effect leaves the present
    // one in place.
    if (numEffects() != 0)
        throw VtMediaLibException("add error: Image Transitions can only have one transition effect");
    return VisualMediaImpl::addEffect(std::move(effect));
}

void ImageTransition::insertEffect(std::shared_ptr<Effect> effect, int index) {
    // Both conditions must hold: index 1 is refused even on an empty transition, and index 0 is
    // refused once there is an effect, so an insert never shifts the present one along.
    if (numEffects() != 0 || index != 0)
        throw VtMediaLibException("insert error: Image Transitions can only have one transition effect");
    VisualMediaImpl::insertEffect(std::move(effect), index);
}

void ImageTransition::setEffect(std::shared_ptr<Effect> const& effect) {
    // The old effect has to go first, since addEffect throws while one is still present.
    if (numEffects() > 0)
        removeEffect(0);
    addEffect(effect);
}

Range<long long> ImageTransition::transitionRange() const {
    return trackRange();
}

std::shared_ptr<Effect const> ImageTransition::transitionEffect() const {
    // One lock spans the count and the fetch, so the effect cannot be removed between the two.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return numEffects() > 0 ? effectAtIndex(0) : std::shared_ptr<Effect const>();
}

std::shared_ptr<Media const> ImageTransition::transitionMediaRepresentation() const {
    // Needs the transition to be owned by a shared pointer, which create sees to.
    return shared_from_this();
}

float ImageTransition::width(SafeRational) const {
    return 0.0f;
}
float ImageTransition::height(SafeRational) const {
    return 0.0f;
}
float ImageTransition::width(SafeRational) {
    return 0.0f;
}
float ImageTransition::height(SafeRational) {
    return 0.0f;
}
Range<double> ImageTransition::visualMediaRange() const {
    return mediaRange();
}

std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> ImageTransition::screenMetaData() const {
    return nullptr;
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> ImageTransition::screenMetaData() {
    return nullptr;
}

TransformMatrix ImageTransition::transformAtTime(long long) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return TransformMatrix();
}

MediaEditor* ImageTransition::mediaEditor() {
    return m_editor.get();
}

std::unique_ptr<Parametric::ParameterList> ImageTransition::parameterVector() const {
    // Each call builds a new list tied to the project's mutex and hands it to the caller; nothing
    // is added to it.
    return std::make_unique<Parametric::ParameterList>(projectMutex());
}

int ImageTransition::numParameters() const {
    return ImageMedia::numParameters();
}
int ImageTransition::numAttributes() const {
    return ImageMedia::numAttributes();
}
std::string ImageTransition::description() const {
    return std::string();
}

void ImageTransition::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // The cast is dynamic because a static cast cannot go down from a virtual base such as Media.
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<ImageTransition const>(shared_from_this()));
}

void ImageTransition::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<ImageTransition>(shared_from_this()));
}

MediaKind ImageTransition::mediaKind() const {
    return MediaKind::ImageTransition;
}

bool ImageTransition::isInstanceOf(std::shared_ptr<Source const> const&) const {
    return false;
}

ImageTransition* ImageTransition::clone() const {
    // The raw pointer belongs to the caller, who must put it in a shared pointer before using
    // receiveDispatcher or transitionMediaRepresentation, as both call shared_from_this.
    return new ImageTransition(*this);
}

void ImageTransition::xmlName(XMLOptions& options) const {
    options.outStream() << "ImageTransition";
}

void ImageTransition::xmlAttributes(XMLOptions& options) const {
    // The range is fetched once, so both values come from the same reading. A clip at tick 60
    // lasting 30 ticks gives start="60" duration="30", with no space before or after.
    auto const range = trackRange();
    options.outStream() << "start=\"" << range.start() << "\" duration=\"" << range.duration() << '"';
}

void ImageTransition::xmlBody(XMLOptions& options, int indent) const {
    VisualMediaImpl::xmlBody(options, indent);
}

void ImageTransition::xmlOfAttributes(XMLOptions& options, int indent) const {
    // Writes the ident and nothing else, so whatever other attributes the clip has do not reach
    // the document through this method.
    identAttribute()->toXML(options, indent, "name=\"ident\"");
}

} // namespace VtMediaLib
