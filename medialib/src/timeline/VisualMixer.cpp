/*
 * Holds the visual tracks of a project together with the output size, a camera and a transform.
 * Camera queries go to a ThreeDimensionalParameters object, and the transform comes from the
 * TransformerImpl base. Const accessors for the size and the camera parameters copy the pointer
 * under the read lock, while the non-const ones return it directly. Type safety of the tracks
 * rests on addTrack, whose check allows the unchecked casts used when tracks are read back.
 */
#include "medialib/timeline/VisualMixer.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/captions/ThreeDimensionalParameters.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"

namespace VtMediaLib {

// The mutex pointer is copied into every argument and not moved, because the order in which
// arguments are evaluated is unspecified and a move could leave another one with an empty pointer.
VisualMixer::VisualMixer(float width, float height, std::weak_ptr<ThreadSafe const> projectMutex)
    : VisualMixer(std::make_shared<Attribute<float>>(width, projectMutex),
                  std::make_shared<Attribute<float>>(height, projectMutex),
                  std::make_shared<ThreeDimensionalParameters>(projectMutex), projectMutex) {}

// Takes over parts that are already built. None may be null, since the copy constructor and the
// camera accessors dereference them untested. The transformer gets a null scalable, as there is no
// clip behind it.
VisualMixer::VisualMixer(std::shared_ptr<Attribute<float>> width, std::shared_ptr<Attribute<float>> height,
                         std::shared_ptr<ThreeDimensionalParameters> camera,
                         std::weak_ptr<ThreadSafe const> projectMutex)
    : Mixer(projectMutex), TransformerImpl(projectMutex, nullptr), m_width(std::move(width)),
      m_height(std::move(height)), m_camera(std::move(camera)) {}

// Makes a deep copy: size attributes, camera and tracks are all duplicated, so edits to the copy
// do not reach the source. Observable and Parametric are default-constructed, which means nothing
// is taken over from those bases. No lock is taken here; clone() acquires it beforehand.
VisualMixer::VisualMixer(VisualMixer const& other)
    : Observable(), Parametric(), Mixer(other), TransformerImpl(other), m_width(other.m_width->clone()),
      m_height(other.m_height->clone()),
      m_camera(std::make_shared<ThreeDimensionalParameters>(*other.m_camera)) {
    // Clones go straight into m_tracks in the source's order, so track indices stay the same in
    // the copy.
    for (auto it = other.trackBegin(), end = other.trackEnd(); it != end; ++it)
        m_tracks.push_back(sharedClone(std::shared_ptr<Track const>(*it)));
}

VisualMixer::~VisualMixer() = default;

std::shared_ptr<Attribute<float>> VisualMixer::attributeWidth() {
    return m_width;
}
std::shared_ptr<Attribute<float>> VisualMixer::attributeHeight() {
    return m_height;
}

std::shared_ptr<Attribute<float> const> VisualMixer::attributeWidth() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_width;
}

std::shared_ptr<Attribute<float> const> VisualMixer::attributeHeight() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_height;
}

namespace {

// Copies the pointer under the mixer's read lock and narrows it to const. The lock ends on return,
// so it does not protect later reads of the parameter itself.
template <class T>
std::shared_ptr<T const> readLocked(VisualMixer const& mixer, std::shared_ptr<T> const& member) {
    ReadWriteMutex::ScopedReadLock lock(mixer.mutex());
    return member;
}

} // namespace

// Hands out the live camera object, so changes made through it show in all the camera queries
// below.
std::shared_ptr<ThreeDimensionalParameters> VisualMixer::camera() {
    return m_camera;
}

std::shared_ptr<VectorParam> VisualMixer::eyePositionParam() {
    return m_camera->eyePosition();
}
std::shared_ptr<VectorParam const> VisualMixer::eyePositionParam() const {
    return readLocked(*this, m_camera->eyePosition());
}
std::shared_ptr<VectorParam> VisualMixer::eyeLookAtPositionParam() {
    return m_camera->eyeLookAtPosition();
}
std::shared_ptr<VectorParam const> VisualMixer::eyeLookAtPositionParam() const {
    return readLocked(*this, m_camera->eyeLookAtPosition());
}
std::shared_ptr<VectorParam> VisualMixer::eyeUpVectorParam() {
    return m_camera->eyeUpVector();
}
std::shared_ptr<VectorParam const> VisualMixer::eyeUpVectorParam() const {
    return readLocked(*this, m_camera->eyeUpVector());
}
std::shared_ptr<InterpolatingParam<float>> VisualMixer::fovParam() {
    return m_camera->fov();
}
std::shared_ptr<InterpolatingParam<float> const> VisualMixer::fovParam() const {
    return readLocked(*this, m_camera->fov());
}
std::shared_ptr<InterpolatingParam<float>> VisualMixer::nearClipDistanceParam() {
    return m_camera->nearClipDistance();
}
std::shared_ptr<InterpolatingParam<float> const> VisualMixer::nearClipDistanceParam() const {
    return readLocked(*this, m_camera->nearClipDistance());
}
std::shared_ptr<InterpolatingParam<float>> VisualMixer::farClipDistanceParam() {
    return m_camera->farClipDistance();
}
std::shared_ptr<InterpolatingParam<float> const> VisualMixer::farClipDistanceParam() const {
    return readLocked(*this, m_camera->farClipDistance());
}

TransformMatrix VisualMixer::cameraTransformAtTime(long long tick) const {
    return m_camera->cameraTransformAtTime(tick);
}

TransformMatrix VisualMixer::cameraTransformAtTimeLH(long long tick) const {
    return m_camera->cameraTransformAtTimeLH(tick);
}

TransformMatrix VisualMixer::projectionTransformAtTime(long long tick, Rect<int> const& viewport) const {
    return m_camera->projectionTransformAtTime(tick, viewport);
}

TransformMatrix VisualMixer::projectionTransformAtTimeLH(long long tick, Rect<int> const& viewport) const {
    return m_camera->projectionTransformAtTimeLH(tick, viewport);
}

// The lock is held for the whole computation, so the eye and look-at positions belong to the same
// state of the project.
double VisualMixer::distanceBetweenEyeAndLookAt(long long tick) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_camera->distanceBetweenEyeAndLookAt(tick);
}

// The check also catches a null pointer, since casting null gives null. It comes before the
// insertion, so a refused track leaves the mixer unchanged.
void VisualMixer::addTrack(std::shared_ptr<Track> track, int index) {
    if (!std::dynamic_pointer_cast<VisualTrack>(track))
        throw TypeException("VisualTrack");
    addTrackSansTypeCheck(std::move(track), index);
}

// The cast is not verified at run time; it relies on addTrack having refused anything other than a
// visual track.
std::shared_ptr<AbstractVisualTrack> VisualMixer::visualTrackAtIndex(unsigned int index) {
    return std::static_pointer_cast<AbstractVisualTrack>(trackAtIndex(index));
}

std::shared_ptr<AbstractVisualTrack const> VisualMixer::visualTrackAtIndex(unsigned int index) const {
    return std::static_pointer_cast<AbstractVisualTrack const>(trackAtIndex(index));
}

VisualMixer::ConstVisualTrackIterator VisualMixer::visualTrackBegin() const {
    return ConstVisualTrackIterator(trackBegin());
}

VisualMixer::ConstVisualTrackIterator VisualMixer::visualTrackEnd() const {
    return ConstVisualTrackIterator(trackEnd());
}

// Returns the live vector, not a copy. A track inserted through this reference skips the type
// check in addTrack, on which visualTrackAtIndex depends.
Mixer::TrackVector& VisualMixer::trackList() {
    return m_tracks;
}
Mixer::TrackVector const& VisualMixer::trackList() const {
    return m_tracks;
}
std::string VisualMixer::description() const {
    return std::string();
}
// The two are width and height.
int VisualMixer::numAttributes() const {
    return 2;
}

// The 12 counts the camera parameters that parameterVector lists: three vectors of three
// components make 9, and field of view, near and far distance add 3. Both places have to change
// together.
int VisualMixer::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return Mixer::numParameters() + 12;
}

// Positions in the list are fixed by this order: eye position at 0 to 2, look-at position at 3 to
// 5, up vector at 6 to 8, then field of view, near and far distance at 9 to 11. The method is
// const, so it picks the accessors that lock one by one.
std::unique_ptr<Parametric::ParameterList> VisualMixer::parameterVector() const {
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    for (auto const& vector : {eyePositionParam(), eyeLookAtPositionParam(), eyeUpVectorParam()})
        for (int i = 0; i < 3; ++i)
            list->push_back(vector->at(i));
    list->push_back(fovParam());
    list->push_back(nearClipDistanceParam());
    list->push_back(farClipDistanceParam());
    return list;
}

// The lock is held until the copy is complete, so no writer can alter tracks or camera halfway
// through. The caller owns the returned pointer.
VisualMixer* VisualMixer::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new VisualMixer(*this);
}

void VisualMixer::xmlName(XMLOptions& options) const {
    options << "VisualMixer";
}

// The transform follows the mixer body here, the reverse of the order VisualMediaImpl writes for a
// clip.
void VisualMixer::xmlBody(XMLOptions& options, int indent) const {
    Mixer::xmlBody(options, indent);
    genXMLForTransformer(options, indent);
}

// Both overloads pass `this` to the shared helper and return its result directly as a VisualMixer,
// so callers need no cast. The clone map is handed on untouched.
std::shared_ptr<VisualMixer> VisualMixer::copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                                      CloneMap* cloneMap) const {
    return copyPortionImpl(this, medias, cloneMap);
}

std::shared_ptr<VisualMixer> VisualMixer::copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                                      CloneMap* cloneMap) const {
    return copyPortionImpl(this, range, tracks, cloneMap);
}

} // namespace VtMediaLib
