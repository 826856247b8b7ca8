/*
 * Implements a clip that contains a mixer with tracks of its own and behaves outwardly as a single
 * media. Times entering the group are shifted by its parameter time offset and passed to the inner
 * mixer through a converter the group owns. Trims and stretches change only the group's ranges,
 * scalar and offset, not the clips inside. Effects are stored in the inner mixer but take their
 * time from the group. A group needs a shared owner before mixer and effects can point back at it,
 * so create() and setupSharedClone() finish what the constructors begin. Captions are made on
 * first request.
 */
#include "medialib/timeline/Group.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/ExtraDataProvider.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/DefaultEdgeModifiable.h"
#include "medialib/effects/Effect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/TransformerImpl.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/EmptyCaptionsParameterGenerator.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/LinkCollection.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/MediaUtil.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMediaUnionizer.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace VtMediaLib {

// The time source of the group's inner mixer: a time of the group becomes the inner time by the
// group's parameter time offset, cut to a whole tick.
class GroupChildrensTimeConverter : public EffectTimeConverter {
public:
    explicit GroupChildrensTimeConverter(Group* group) : m_group(group) {}

    SafeRational parentTimeToEffectTime(SafeRational time) const override { return inner(time); }
    SafeRational parentTimeToThisTime(SafeRational time) const override { return inner(time); }
    // Limits the result to the stretch of inner time that the group shows. With a duration of 100
    // and an offset of 20 the limits are 20 and 120: time 150 becomes 170 and is cut to 120, and
    // time -5 becomes 15 and is raised to 20.
    SafeRational clippingParentTimeToThisTime(SafeRational time) const override {
        SafeRational const value = inner(time);
        SafeRational const low = inner(SafeRational(0));
        if (value < low)
            return low;
        SafeRational const high = inner(SafeRational(m_group->m_trackRange.duration()));
        if (value > high)
            return high;
        return value;
    }
    // The next step outward from the inner mixer is the group itself, which then leads on to its
    // own parent converter.
    EffectTimeConverter* timeConverterParent() const override { return m_group; }
    // The parent is fixed to the group that owns this converter, so an attempt to set another is
    // an error and not ignored.
    void setTimeConverterParent(EffectTimeConverter*) override {
        throw std::runtime_error("ChildrensTimeConverter::setTimeConverterParent not supported");
    }

private:
    SafeRational inner(SafeRational time) const { return m_group->toInnerTime(time); }

    // Not owned. The group owns this converter, so the pointer stays valid as long as the
    // converter exists.
    Group* m_group;
};

namespace {

// What a trim or stretch of a group changes, taken before it so that undo gives the group back
// exactly: its track range (also in the plain state's range, which the track tests for
// collisions), its media range, its scalar and its parameter time offset. Nothing inside the
// group changes in those edits.
class GroupMediaState : public MediaState {
public:
    GroupMediaState(Group const& group, Range<double> mediaRange, double scalar, long long timeOffset)
        : MediaState(&group), groupMediaRange(mediaRange), groupScalar(scalar),
          parameterTimeOffset(timeOffset) {}

    Range<double> groupMediaRange;
    double groupScalar;
    long long parameterTimeOffset;
};

// Halves of positive values round up; negative values always round down (the remainder of a
// negative value is negative, so below 0.5).
long long roundTicks(double value) {
    // For example 2.5 gives 3, 2.4 gives 2 and -2.2 gives -3.
    double const rounded = std::fmod(value, 1.0) >= 0.5 ? std::ceil(value) : std::floor(value);
    return static_cast<long long>(rounded);
}

template <class T> std::shared_ptr<T> cloneOf(std::shared_ptr<T> const& object) {
    return std::shared_ptr<T>(object->clone());
}

std::string groupItemName(char const* name) {
    return std::string("name=\"") + name + "\"";
}

// A copy carries captions only when its source has them: asking the source for them would give it a
// captions parameter of its own, and the project would then be written differently for a copy made.
std::shared_ptr<LeftParameter<CaptionData>> copyOfCaptions(Group const& source) {
    // hasCaptions() has released the captions mutex before captions() takes it again; the mutex is
    // not recursive, so the two calls must not be nested under one guard.
    if (!source.hasCaptions())
        return nullptr;
    return std::shared_ptr<LeftParameter<CaptionData>>(source.captions()->clone());
}

} // namespace

// --- construction and copies ------------------------------------------------------------------

std::shared_ptr<Group> Group::create(Range<long long> const& trackRange,
                                     std::weak_ptr<ThreadSafe const> projectMutex) {
    auto group = std::make_shared<Group>(trackRange, std::move(projectMutex));
    // The mixer's link to its group is a weak pointer, which can only be made once a shared_ptr
    // owns the group. That is why this step is here and not in the constructor, and why a group
    // built without create() has a mixer that knows no parent.
    group->m_mixer->setParentGroup(std::weak_ptr<Group>(group));
    return group;
}

// The lock is copied into the members and not moved, since many of them need it. The media range
// begins at 0 and is as long as the track range: a group at start 100 with duration 50 gets a
// media range from 0 with length 50.
Group::Group(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> projectMutex)
    : m_links(std::make_unique<LinkCollection>()), m_trackRange(trackRange),
      m_mixer(std::make_shared<GenericMixer>(projectMutex)),
      m_mediaRange(0.0, static_cast<double>(trackRange.duration())),
      m_transformer(std::make_unique<TransformerImpl>(projectMutex, this)), m_projectMutex(projectMutex),
      m_subject(std::make_unique<Subject>()),
      m_edgeModifiable(DefaultEdgeModifiable::create(this, this, nullptr)),
      m_sourceCrop(std::make_shared<VectorParam>(projectMutex, 4, "sourceCrop", this)),
      m_geometryCrop(std::make_shared<VectorParam>(projectMutex, 4, "geometryCrop", this)),
      m_opacity(std::make_shared<InterpolatingParam<double>>(projectMutex, "opacity", this)),
      m_volume(std::make_shared<InterpolatingParam<double>>(projectMutex, "volume", this)),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), projectMutex)),
      m_gain(std::make_shared<Attribute<double>>(1.0, projectMutex)),
      m_toc(std::make_shared<LeftParameter<std::string>>(projectMutex, "toc", nullptr)),
      m_captionsGenerator(std::make_shared<EmptyCaptionsParameterGenerator>()),
      m_baseWidth(std::make_shared<Attribute<float>>(0.0f, projectMutex)),
      m_baseHeight(std::make_shared<Attribute<float>>(0.0f, projectMutex)),
      m_childrensTimeConverter(std::make_unique<GroupChildrensTimeConverter>(this)) {
    // Gives the four components of both crops a value from the outset. Zero means no inset, so
    // cropRect() returns the full size of the content until a crop is set.
    for (int k = 0; k < 4; ++k) {
        m_sourceCrop->at(k)->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
        m_geometryCrop->at(k)->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
    }
    m_opacity->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    m_volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    // The mixer gets a plain pointer to a converter that the group owns, so the link has to be cut
    // when the mixer outlives the group; the destructor does this.
    m_mixer->setTimeConverterParent(m_childrensTimeConverter.get());
}

// Makes an independent group: mixer, parameters and attributes are cloned, while ranges, scalar
// and offset are taken over by value. Links, observers and the parent track are not carried over,
// so the copy starts unlinked, unobserved and outside any track. Weak pointers back to the copy
// cannot be set yet; setupSharedClone() does that once the copy has an owner.
Group::Group(Group const& other)
    : Media(other), AbstractUnifiedMedia(other), TrackClip(other),
      m_links(std::make_unique<LinkCollection>()), m_trackRange(other.m_trackRange),
      m_mixer(sharedClone(std::shared_ptr<Mixer const>(other.m_mixer))), m_mediaRange(other.m_mediaRange),
      m_transformer(std::make_unique<TransformerImpl>(*other.m_transformer)),
      m_projectMutex(other.m_projectMutex), m_subject(std::make_unique<Subject>()),
      m_parameterTimeOffset(other.m_parameterTimeOffset),
      m_edgeModifiable(DefaultEdgeModifiable::create(this, this, nullptr)),
      m_sourceCrop(cloneOf(other.m_sourceCrop)), m_geometryCrop(cloneOf(other.m_geometryCrop)),
      m_opacity(cloneOf(other.m_opacity)), m_volume(cloneOf(other.m_volume)), m_ident(cloneOf(other.m_ident)),
      m_gain(cloneOf(other.m_gain)),
      m_toc(sharedClone(std::shared_ptr<Parameter<std::string> const>(other.m_toc))),
      m_captions(copyOfCaptions(other)),
      m_captionsGenerator(std::shared_ptr<CaptionsParameterGenerator>(other.m_captionsGenerator->clone())),
      m_scalar(other.m_scalar),
      m_baseWidth(std::shared_ptr<Attribute<float>>(other.baseWidthAttr()->clone())),
      m_baseHeight(std::shared_ptr<Attribute<float>>(other.baseHeightAttr()->clone())),
      m_childrensTimeConverter(std::make_unique<GroupChildrensTimeConverter>(this)) {
    // The parameters were cloned from ones that refer to the source group. They must ask this copy
    // for their scaling, or they would depend on a group that may be changed or destroyed on its
    // own.
    pointParametersAtThis();
    // The effects came along with the cloned mixer and must convert their times by this copy's
    // ranges.
    for (int k = 0; k < m_mixer->numEffects(); ++k)
        m_mixer->effectAtIndex(k)->setEffectTimeConverter(this);
    // Metadata and extra data exist only once something has generated them; a source without them
    // gives a copy without them. The extra data providers are cloned one by one, so neither group
    // can change the other's.
    if (MetaDataMap const* map = other.metaDataPtr())
        m_metaData = cloneMetaData(*map);
    if (ExtraDataProviderList const* providers = other.extraDataPtr()) {
        m_extraData = std::make_unique<ExtraDataProviderList>();
        for (auto const& provider : *providers)
            m_extraData->push_back(sharedClone(std::shared_ptr<ExtraDataProvider const>(provider)));
    }
    m_mixer->setTimeConverterParent(m_childrensTimeConverter.get());
}

// Lists the parameters whose scaling comes from the group, and the destructor releases the same
// ones. A new parameter of this sort has to be added in both places. m_toc is absent because the
// constructor gives it nullptr where the others receive this.
void Group::pointParametersAtThis() {
    m_transformer->setScalable(this);
    m_sourceCrop->setScalable(this);
    m_geometryCrop->setScalable(this);
    m_opacity->setScalable(this);
    m_volume->setScalable(this);
    if (m_captions)
        m_captions->setScalable(this);
}

Group::~Group() {
    // The parameters are shared and may outlive the group (commands keep them): they must never
    // reach a destroyed group for its speed.
    m_transformer->setScalable(nullptr);
    m_sourceCrop->setScalable(nullptr);
    m_geometryCrop->setScalable(nullptr);
    m_opacity->setScalable(nullptr);
    m_volume->setScalable(nullptr);
    if (m_captions)
        m_captions->setScalable(nullptr);
    // Nor may a mixer or effect kept elsewhere convert times through it.
    if (m_mixer.use_count() > 1) {
        // Both the converter and the group are about to vanish, and the surviving mixer and its
        // effects hold plain pointers to them. When the group is the mixer's only holder this can
        // be skipped, as the mixer goes with it.
        m_mixer->setTimeConverterParent(nullptr);
        for (int k = 0; k < m_mixer->numEffects(); ++k)
            m_mixer->effectAtIndex(k)->setEffectTimeConverter(nullptr);
    }
}

Group* Group::clone() const {
    return new Group(*this);
}

// Second half of copying, run when a shared_ptr already owns the copy. The copy must be a Group,
// as clone() makes it. It sets the back links that the copy constructor could not: the mixer's
// parent group and the parent of each effect.
void Group::setupSharedClone(std::shared_ptr<Media> const& copy) const {
    DecoratedCloneable<Media>::setupSharedClone(copy);
    auto group = std::dynamic_pointer_cast<Group>(copy);
    group->m_mixer->setParentGroup(std::weak_ptr<Group>(group));
    // Shares ownership with copy but points at its Effectable base, so the weak pointer expires
    // together with the group and does not keep it alive.
    std::weak_ptr<Effectable> const parent(
        std::shared_ptr<Effectable>(copy, static_cast<Effectable*>(group.get())));
    for (int k = 0; k < group->numEffects(); ++k)
        group->effectAtIndex(k)->setParentEffectable(parent);
}

// Works only while a shared_ptr owns the group, so it must not be called from a constructor or the
// destructor.
std::shared_ptr<Group const> Group::self() const {
    return std::dynamic_pointer_cast<Group const>(shared_from_this());
}

// --- accessors ----------------------------------------------------------------------------------

std::shared_ptr<Mixer> Group::mixer() {
    return m_mixer;
}
std::shared_ptr<Mixer const> Group::mixer() const {
    return m_mixer;
}

// A group has no sample rate or bit depth of its own; callers must be ready for a null pointer.
std::shared_ptr<Attribute<unsigned int> const> Group::attributeSampleRate() const {
    return nullptr;
}
std::shared_ptr<Attribute<unsigned int> const> Group::attributeBitDepth() const {
    return nullptr;
}
int Group::numChannels() const {
    return 0;
}
std::vector<std::shared_ptr<AudioMedia>> Group::splitChannels() const {
    return {};
}
float Group::width(SafeRational) const {
    return 0.0f;
}
float Group::height(SafeRational) const {
    return 0.0f;
}

std::shared_ptr<VectorParam> Group::sourceCropParam() {
    return m_sourceCrop;
}
std::shared_ptr<VectorParam const> Group::sourceCropParam() const {
    return m_sourceCrop;
}
std::shared_ptr<VectorParam> Group::geometryCropParam() {
    return m_geometryCrop;
}
std::shared_ptr<VectorParam const> Group::geometryCropParam() const {
    return m_geometryCrop;
}
std::shared_ptr<InterpolatingParam<double>> Group::opacity() {
    return m_opacity;
}
std::shared_ptr<InterpolatingParam<double> const> Group::opacity() const {
    return m_opacity;
}
std::shared_ptr<InterpolatingParam<double>> Group::volume() {
    return m_volume;
}
std::shared_ptr<InterpolatingParam<double> const> Group::volume() const {
    return m_volume;
}
std::shared_ptr<Attribute<std::string>> Group::identAttribute() {
    return m_ident;
}
std::shared_ptr<Attribute<std::string> const> Group::identAttribute() const {
    return m_ident;
}
std::shared_ptr<Attribute<double>> Group::gain() {
    return m_gain;
}
std::shared_ptr<Attribute<double> const> Group::gain() const {
    return m_gain;
}
std::shared_ptr<Parameter<std::string>> Group::toc() {
    return m_toc;
}
std::shared_ptr<Parameter<std::string> const> Group::toc() const {
    return m_toc;
}
std::shared_ptr<Attribute<float>> Group::baseWidthAttr() {
    return m_baseWidth;
}
std::shared_ptr<Attribute<float>> Group::baseHeightAttr() {
    return m_baseHeight;
}

std::shared_ptr<Attribute<float> const> Group::baseWidthAttr() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_baseWidth;
}

std::shared_ptr<Attribute<float> const> Group::baseHeightAttr() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_baseHeight;
}

// Answered as a constant, without building the list, which would create the captions. A parameter
// added to parameterVector() is not counted here by itself.
int Group::numParameters() const {
    return 27;
}

std::unique_ptr<Parametric::ParameterList> Group::parameterVector() const {
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    Transformer::addTransformerParametersToParameters(m_transformer.get(), list.get());
    addVectorParamToParameters(m_sourceCrop, list.get());
    addVectorParamToParameters(m_geometryCrop, list.get());
    list->push_back(m_opacity);
    list->push_back(m_volume);
    list->push_back(m_toc);
    // Asking for the list creates the captions if there are none yet. From then on hasCaptions()
    // is true, and the captions are written to the document and cloned into copies.
    list->push_back(captions());
    return list;
}

// Goes through the const overload so that creation and locking are written only once. The cast is
// allowed because the parameter itself was not created const.
std::shared_ptr<LeftParameter<CaptionData>> Group::captions() {
    return std::const_pointer_cast<LeftParameter<CaptionData>>(static_cast<Group const*>(this)->captions());
}

// Creates the captions at the first call and returns the same object afterwards. Readers may call
// this at the same time from several threads, and the project's read lock does not keep them
// apart, so a mutex of its own guards the creation. The generator runs while that mutex is held
// and must not call captions() or hasCaptions() on this group, or it would block itself.
std::shared_ptr<LeftParameter<CaptionData> const> Group::captions() const {
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    if (!m_captions)
        m_captions = m_captionsGenerator->generate(this, m_projectMutex);
    return m_captions;
}

bool Group::hasCaptions() const {
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    return m_captions != nullptr;
}

// Affects only captions still to be made; a parameter that exists already stays in place. The
// generator must not be null, since both captions() and the copy constructor use it without a
// test.
void Group::setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const {
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    m_captionsGenerator = std::move(generator);
}

std::weak_ptr<ThreadSafe const> Group::projectMutex() const {
    return m_projectMutex;
}
// Replaces any map already present with an empty one, so it is meant for a group where
// metaDataPtr() is null.
void Group::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}
SubProject::MetaDataMap* Group::metaDataPtr() const {
    return m_metaData.get();
}
void Group::generateExtraDataProvidersList() {
    m_extraData = std::make_unique<ExtraDataProviderList>();
}
SubProject::ExtraDataProviderList* Group::extraDataPtr() const {
    return m_extraData.get();
}

void Group::attach(Observer* observer) const {
    m_subject->attach(observer);
}
void Group::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
void Group::detach(Observer* observer) const {
    m_subject->detach(observer);
}
// Observers are told by the edits after the members have changed, so that they read the new
// values.
void Group::notify() const {
    m_subject->notify();
}

// --- time -------------------------------------------------------------------------------------

SafeRational Group::toInnerTime(SafeRational time) const {
    // The opacity merely fills the parameter argument, which toParameterTime() ignores: the offset
    // is the same for whichever parameter is asked about. With an offset of 10, time 5.75 becomes
    // 15.75 and then 15. The cast cuts toward zero, so -3.5 would become -3.
    double const parameterTime = toParameterTime(m_opacity, time).asDouble();
    return SafeRational(static_cast<long long>(parameterTime));
}

SafeRational Group::parentTimeToThisTime(SafeRational parentTime) const {
    return parentTime - SafeRational(m_trackRange.start());
}

// Both ends are included, so the result lies from 0 to the duration. For a track range starting at
// 100 with duration 50, parent time 120 gives 20, 90 gives 0 and 170 gives 50.
SafeRational Group::clippingParentTimeToThisTime(SafeRational parentTime) const {
    SafeRational const local = parentTimeToThisTime(parentTime);
    if (local <= SafeRational(0))
        return SafeRational(0);
    if (local >= SafeRational(m_trackRange.duration()))
        return SafeRational(m_trackRange.duration());
    return local;
}

// Effects count from the start of the media range and not from the start of the clip, so their
// time carries on across a trim of the start. With media start 10 and track start 100, parent time
// 130 gives 40. A fraction in the media start is dropped first.
SafeRational Group::parentTimeToEffectTime(SafeRational parentTime) const {
    return SafeRational(static_cast<long long>(m_mediaRange.start())) + parentTime -
           SafeRational(m_trackRange.start());
}

EffectTimeConverter* Group::timeConverterParent() const {
    return m_timeConverterParent;
}
void Group::setTimeConverterParent(EffectTimeConverter* parent) {
    m_timeConverterParent = parent;
}

// Group time and parameter time differ by the offset that trimStart() accumulates. With an offset
// of 10, time 5 reads the parameters at 15; fromParameterTime() is the exact inverse and turns 15
// back into 5.
RationalTime Group::toParameterTime(ParameterPtr, SafeRational time) const {
    return RationalTime(time + SafeRational(m_parameterTimeOffset));
}

SafeRational Group::fromParameterTime(ParameterPtr, RationalTime time) const {
    return time.asRational() - SafeRational(m_parameterTimeOffset);
}

SafeRational Group::fromGlobalToParametricTime(SafeRational time) const {
    // The read lock covers the whole walk through the parent converters, so the ranges used on the
    // way belong to one state of the model.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return EffectTimeConverter::recursiveFromGlobalToParametricTime(this, time);
}

SafeRational Group::clippingFromGlobalToParametricTime(SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return EffectTimeConverter::clippingRecursiveFromGlobalToParametricTime(this, time);
}

double Group::doubleParametricTransform(ParameterPtr parameter, double value, SafeRational time) const {
    return MediaUtil::doubleParametricTransform(this, m_edgeModifiable.get(), parameter, value, time);
}

// Groups do not take exact-fraction edits, so this stays at 1 whatever scalar() says.
SafeRational Group::rationalScalar() const {
    return SafeRational(1);
}

// --- ranges, limits and state ---------------------------------------------------------------------

long long Group::startTime() const {
    return m_trackRange.start();
}
long long Group::endTime() const {
    return m_trackRange.start() + m_trackRange.duration();
}
long long Group::duration() const {
    return m_trackRange.duration();
}
Range<long long> Group::trackRange() const {
    return m_trackRange;
}
Range<double> Group::mediaRange() const {
    return m_mediaRange;
}
Range<double> Group::visualMediaRange() const {
    return m_mediaRange;
}

std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> Group::screenMetaData() const {
    return nullptr;
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> Group::screenMetaData() {
    return nullptr;
}
Range<SafeRational> Group::rationalMediaRange() const {
    return Range<SafeRational>(SafeRational(1), SafeRational(1));
}
// The limits on the media range are the widest the types can hold, so the group sets no bound of
// its own here. For double that takes lowest(), because min() is the smallest positive normal
// number.
double Group::minMediaStart() const {
    return std::numeric_limits<double>::lowest();
}
double Group::maxMediaEnd() const {
    return std::numeric_limits<double>::max();
}
SafeRational Group::minRationalMediaStart() const {
    return SafeRational(std::numeric_limits<long long>::min());
}
SafeRational Group::maxRationalMediaEnd() const {
    return SafeRational(std::numeric_limits<long long>::max());
}
long long Group::trimStartLimit() const {
    return std::numeric_limits<long long>::min();
}
long long Group::trimEndLimit() const {
    return std::numeric_limits<long long>::min();
}
double Group::scalar() const {
    return m_scalar;
}

// Finds the scalar that makes the stretched duration a whole number of ticks. The factor counts
// from the unstretched length, not from the present one: with duration 150 and scalar 1.5 the base
// is 100, so factor 2 gives 200 ticks and scalar 1.5 * 200 / 150 = 2. Rounding moves the scalar
// off the factor: duration 3, scalar 1 and factor 1.5 give 4.5, rounded to 5, and so a scalar of
// 5/3.
double Group::findScalar(double factor) const {
    double const d = static_cast<double>(m_trackRange.duration());
    double const c = static_cast<double>(roundTicks(d / m_scalar * factor));
    return m_scalar * c / d;
}

SafeRational Group::findRationalScalar(SafeRational) const {
    return SafeRational(1);
}

// At least one tick must remain; a trim that uses up the whole duration is not valid.
bool Group::validTrimStart(long long offset) const {
    return trackRangeWithTrimStart(offset).duration() > 0;
}
bool Group::validTrimEnd(long long offset) const {
    return trackRangeWithTrimEnd(offset).duration() > 0;
}

Range<long long> Group::trackRangeWithMove(long long offset) const {
    return MediaUtil::trackRangeWithMove(m_trackRange, offset);
}

Range<long long> Group::trackRangeWithTrimStart(long long offset) const {
    return MediaUtil::trackRangeWithTrimStart(m_trackRange, offset);
}

Range<long long> Group::trackRangeWithTrimEnd(long long offset) const {
    return MediaUtil::trackRangeWithTrimEnd(m_trackRange, offset);
}

// Same calculation as in stretch(), so a preview shows the length the edit will give. The two must
// be changed together.
long long Group::stretchedDuration(double factor) const {
    double const scalar = findScalar(factor);
    return roundTicks(static_cast<double>(m_trackRange.duration()) / m_scalar * scalar);
}

Range<long long> Group::trackRangeWithStretch(double factor) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Unlike stretch(), this does not refuse an empty result: duration 100 at scalar 1 with factor
    // 0.001 rounds to 0 ticks, and the returned range has duration 0.
    return Range<long long>(m_trackRange.start(), stretchedDuration(factor));
}

Range<long long> Group::trackRangeWithRationalStretch(SafeRational) const {
    return Range<long long>(1, 1);
}

// Take the state before an edit: it holds copies of the values, which later edits of the group do
// not touch.
std::shared_ptr<MediaState> Group::state() const {
    return std::make_shared<GroupMediaState>(*this, m_mediaRange, m_scalar, m_parameterTimeOffset);
}

std::shared_ptr<MediaState> Group::defaultState() const {
    return nullptr;
}

// Only a group's own state fits a group; any other leaves it as it is.
void Group::restoreState(std::shared_ptr<MediaState const> const& state) {
    auto const saved = std::dynamic_pointer_cast<GroupMediaState const>(state);
    if (!saved)
        return;
    // The four values are put back together, since they depend on one another; restoring the
    // ranges without the offset would show the inner clips at the wrong times.
    m_trackRange = saved->trackRange;
    m_mediaRange = saved->groupMediaRange;
    m_scalar = saved->groupScalar;
    m_parameterTimeOffset = saved->parameterTimeOffset;
    notify();
}

// --- edits --------------------------------------------------------------------------------------

void Group::move(long long offset) {
    m_trackRange = trackRangeWithMove(offset);
    notify();
}

// Places the clip at an absolute start, where move() shifts it by an offset. The duration, the
// media range and the inner times stay the same.
void Group::setTrackStart(long long start) {
    m_trackRange = Range<long long>(start, m_trackRange.duration());
    notify();
}

// The check comes first, so a refused trim leaves the group unchanged. The media range and the
// parameter offset move together: from media start 0, length 100 and offset 0, a trim by 10 gives
// start 10, length 90 and offset 10. Group time 0 then reads inner time 10, so the content keeps
// its place while the front is cut away. A negative offset extends the front in the same way.
void Group::trimStart(long long offset) {
    if (!validTrimStart(offset))
        throw VtMediaLibException("invalid trimStart");
    m_trackRange = trackRangeWithTrimStart(offset);
    m_mediaRange =
        Range<double>(m_mediaRange.start() + double(offset), m_mediaRange.duration() - double(offset));
    m_parameterTimeOffset += offset;
    notify();
}

// A positive offset shortens the end: media length 100 trimmed by 10 becomes 90. The start does
// not move, so the parameter time offset stays as it is.
void Group::trimEnd(long long offset) {
    if (!validTrimEnd(offset))
        throw VtMediaLibException("invalid trimEnd");
    m_trackRange = trackRangeWithTrimEnd(offset);
    m_mediaRange = Range<double>(m_mediaRange.start(), m_mediaRange.duration() - double(offset));
    notify();
}

// Changes the duration and the scalar and returns the scalar actually reached, which can differ
// from the factor because durations are whole ticks. The start, the media range and the parameter
// offset are left alone.
double Group::stretch(double factor) {
    double const scalar = findScalar(factor);
    long long const duration = roundTicks(static_cast<double>(m_trackRange.duration()) / m_scalar * scalar);
    // Tested before any member is written, so a failed stretch leaves the group as it was.
    if (duration <= 0)
        throw ValueException<double>("invalid duration after media stretch (<=0)", factor);
    m_trackRange = Range<long long>(m_trackRange.start(), duration);
    // Going back to factor 1 sets the scalar to exactly 1, so that no rounding remainder of
    // earlier stretches stays in it.
    m_scalar = factor == 1.0 ? 1.0 : scalar;
    return m_scalar;
}

// Groups do not take the exact-fraction edits. Answering 1 and changing nothing would let a stretch
// command report success with the group as it was, and a stretch of the start move the group whole;
// refusing before anything changes makes such a command fail and leave the project as it was.
SafeRational Group::rationalStretch(SafeRational) {
    throw VtMediaLibException("a group cannot be stretched by an exact fraction");
}

// --- parent track and links -----------------------------------------------------------------------

void Group::setParentTrack(std::weak_ptr<Track> track) {
    m_parentTrack = std::move(track);
}
std::weak_ptr<Track> Group::parentTrack() {
    return m_parentTrack;
}

std::weak_ptr<Track const> Group::parentTrack() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_parentTrack;
}

// Unlike addLink() and removeLink(), which pass a plain pointer, this hands over a shared pointer
// to the group and so needs the group to have a shared owner.
void Group::link(std::shared_ptr<Media> const& other) {
    m_links->link(std::const_pointer_cast<Media>(std::shared_ptr<Media const>(self())), other);
}

void Group::addLink(std::shared_ptr<Media> const& other) {
    m_links->addLink(this, other);
}
void Group::removeLink(std::shared_ptr<Media> const& other) {
    m_links->removeLink(this, other);
}
bool Group::isLinkedWith(std::shared_ptr<Media const> const& other) const {
    return m_links->isLinkedWith(other);
}
Media::LinkIterator Group::linkBegin() const {
    // The iterators for readers receive the project's lock; the non-const overloads below do not
    // and are for use inside edits.
    return m_links->linkBegin(m_projectMutex);
}
Media::LinkIterator Group::linkEnd() const {
    return m_links->linkEnd(m_projectMutex);
}
Media::LinkList::iterator Group::linkBegin() {
    return m_links->linkBegin();
}
Media::LinkList::iterator Group::linkEnd() {
    return m_links->linkEnd();
}

bool Group::isLinkableWith(std::shared_ptr<Media const> const& other) const {
    return MediaUtil::areLinkable(this, other);
}

int Group::numLinks() const {
    return m_links->numLinks();
}

// --- kind and sources ----------------------------------------------------------------------------

void Group::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // Passes the group under its own type, so the dispatcher can tell it from other media without
    // a cast.
    dispatcher->dispatchMedia(self());
}

void Group::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::const_pointer_cast<Group>(self()));
}

MediaKind Group::mediaKind() const {
    return MediaKind::Group;
}

// A group has no source of its own; it counts as an instance when one of its inner tracks has one.
// The search stops at the first hit, and an empty group answers false.
bool Group::isInstanceOf(std::shared_ptr<Source const> const& source) const {
    // The const reference selects the mixer's read-only iterators.
    Mixer const& inner = *m_mixer;
    for (auto track = inner.trackBegin(); track != inner.trackEnd(); ++track)
        if ((*track)->hasInstanceOf(source))
            return true;
    return false;
}

// --- effects ----------------------------------------------------------------------------------------

int Group::addEffect(std::shared_ptr<Effect> effect) {
    effect->setEffectTimeConverter(this);
    effect->setParentEffectable(std::weak_ptr<Effectable>(
        std::shared_ptr<Effectable>(shared_from_this(), static_cast<Effectable*>(this))));
    int const index = m_mixer->addEffect(effect);
    notify();
    return index;
}

void Group::insertEffect(std::shared_ptr<Effect> effect, int index) {
    m_mixer->insertEffect(effect, index);
    effect->setEffectTimeConverter(this);
    notify();
}

void Group::swapEffectOrder(int first, int second) {
    m_mixer->swapEffectOrder(first, second);
    notify();
}

std::pair<std::shared_ptr<Effect>, int> Group::removeEffect(std::shared_ptr<const Effect> effect) {
    auto removed = m_mixer->removeEffect(std::move(effect));
    // The effect goes back to the caller and may outlive the group, so it must not keep a plain
    // pointer to it.
    removed.first->setEffectTimeConverter(nullptr);
    notify();
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> Group::removeEffect(int index) {
    auto removed = m_mixer->removeEffect(index);
    removed.first->setEffectTimeConverter(nullptr);
    notify();
    return removed;
}

std::shared_ptr<Effect> Group::effectAtIndex(int index) {
    return m_mixer->effectAtIndex(index);
}

std::shared_ptr<const Effect> Group::effectAtIndex(int index) const {
    // A shared_ptr does not pass constness on to the object it points at, so the mixer is wrapped
    // as const to reach the overload that returns a const effect.
    return std::shared_ptr<Mixer const>(m_mixer)->effectAtIndex(index);
}

int Group::numEffects() const {
    return m_mixer->numEffects();
}
std::vector<std::shared_ptr<const Effect>> Group::allEffects() const {
    return m_mixer->allEffects();
}

namespace {

// The iterators hold an index and call this to fetch the effect at it, so they need no access to
// the mixer's own container.
std::shared_ptr<Effect> effectGrabber(Effectable* effectable, int index) {
    return effectable->effectAtIndex(index);
}

std::shared_ptr<Effect const> constEffectGrabber(Effectable const* effectable, int index) {
    return effectable->effectAtIndex(index);
}

} // namespace

MediaFaces::EffectIterator Group::effectBegin() {
    return EffectIterator(m_mixer.get(), 0, effectGrabber);
}
MediaFaces::EffectIterator Group::effectEnd() {
    // The count is taken at the time of the call. After effects are added or removed a new end
    // iterator is needed.
    return EffectIterator(m_mixer.get(), numEffects(), effectGrabber);
}

MediaFaces::ConstEffectIterator Group::effectBegin() const {
    return ConstEffectIterator(m_projectMutex, static_cast<Effectable const*>(m_mixer.get()), 0,
                               constEffectGrabber);
}

MediaFaces::ConstEffectIterator Group::effectEnd() const {
    return ConstEffectIterator(m_projectMutex, static_cast<Effectable const*>(m_mixer.get()), numEffects(),
                               constEffectGrabber);
}

// --- edge modifications ------------------------------------------------------------------------------

void Group::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifiable->setLeftEdgeModificationLength(group, length);
    notify();
}

void Group::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifiable->setRightEdgeModificationLength(group, length);
    notify();
}

SafeRational Group::leftEdgeModificationLength(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->leftEdgeModificationLength(group);
}

SafeRational Group::rightEdgeModificationLength(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->rightEdgeModificationLength(group);
}

std::list<EdgeModification> Group::leftEdgeModifications(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->leftEdgeModifications(group);
}

std::list<EdgeModification> Group::rightEdgeModifications(std::string const& group) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_edgeModifiable->rightEdgeModifications(group);
}

void Group::addLeftEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifiable->addLeftEdgeModification(group, modification);
    notify();
}

void Group::addRightEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifiable->addRightEdgeModification(group, modification);
    notify();
}

EdgeModification Group::removeLeftEdgeModification(std::string const& group,
                                                   std::shared_ptr<Parameter<double> const> parameter) {
    // The removed entry is kept in a local so that observers are told before it is returned.
    EdgeModification removed = m_edgeModifiable->removeLeftEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

EdgeModification Group::removeRightEdgeModification(std::string const& group,
                                                    std::shared_ptr<Parameter<double> const> parameter) {
    EdgeModification removed = m_edgeModifiable->removeRightEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

std::shared_ptr<std::list<std::string>> Group::edgeModGroupNames() const {
    return m_edgeModifiable->edgeModGroupNames();
}

// --- transform and crops -------------------------------------------------------------------------------

std::shared_ptr<VectorParam const> Group::translation() const {
    return m_transformer->translation();
}
std::shared_ptr<VectorParam const> Group::rotation() const {
    return m_transformer->rotation();
}
std::shared_ptr<VectorParam const> Group::shear() const {
    return m_transformer->shear();
}
std::shared_ptr<VectorParam const> Group::scale() const {
    return m_transformer->scale();
}
std::shared_ptr<VectorParam const> Group::anchor() const {
    return m_transformer->anchor();
}

// Takes no lock itself, so the caller must be allowed to read the model. transformAtTime() below
// takes the lock and uses the group as the source of parameter values.
TransformMatrix Group::calcTransformAtTime(Parametric const* parametric, SafeRational time) const {
    return m_transformer->calcTransformAtTime(parametric, time);
}

TransformMatrix Group::calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                    double const* scale) const {
    return m_transformer->calcTransformAtTimeWithScale(parametric, timeTicks, scale);
}

TransformMatrix Group::calcTransformAtTimeWithTranslation(Parametric const* parametric, long long timeTicks,
                                                          double const* translation) const {
    return m_transformer->calcTransformAtTimeWithTranslation(parametric, timeTicks, translation);
}

TransformMatrix Group::transformAtTime(SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_transformer->calcTransformAtTime(this, time);
}

// Takes the size of all inner clips together at the given time and cuts the crop off its sides.
// Only the width and height of the content are used, not its position. For content of 200 by 100
// with crops left 10, top 5, right 20 and bottom 15, the result is x 10, y 15, width 170, height
// 80; when centred, x is 10 - 100 = -90 and y is 15 - 50 = -35.
Rect<double> Group::cropRect(TransformMatrix const& matrix, SafeRational time, bool centred) const {
    auto const all = m_mixer->allMedias();
    std::vector<std::shared_ptr<Media const>> const medias(all->begin(), all->end());
    Rect<double> const content = VisualMediaUnionizer::unionize(matrix, time, medias);
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = parameterValueAtTime(std::shared_ptr<InterpolatingParam<double> const>(m_geometryCrop->at(k)),
                                    time);
    double const w = content.width();
    double const h = content.height();
    // The order of the four components is fixed: left, top, right, bottom.
    double const left = c[0], top = c[1], right = c[2], bottom = c[3];
    double const x = centred ? left - w / 2 : left;
    // The lower edge is the origin of y, so the bottom crop moves the rectangle and the top crop
    // only makes it less high.
    double const y = centred ? bottom - h / 2 : bottom;
    return Rect<double>(x, y, w - left - right, h - top - bottom);
}

Rect<double> Group::sourceCropRectAtTime(long long time, TransformMatrix const&) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The caller's matrix is not used here; the content is measured with a default-constructed one
    // and the origin stays at its corner.
    return cropRect(TransformMatrix(), SafeRational(time), false);
}

Rect<double> Group::geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Here the matrix does apply to the content, and the origin lies at the middle of the content.
    return cropRect(matrix, time, true);
}

Rect<double> Group::sourceCropRectAtTime(long long) const {
    // Groups support only the overload that also takes a matrix; this one fails loudly so that no
    // caller works with a meaningless rectangle.
    throw std::runtime_error("deprecated call sourceCropRectAtTime on Group");
}

Rect<double> Group::geometryCropRectAtTime(SafeRational) const {
    throw std::runtime_error("deprecated call geometryCropRectAtTime on Group");
}

// --- document ------------------------------------------------------------------------------------------

void Group::xmlName(XMLOptions& options) const {
    options.outStream() << "Group";
}

void Group::xmlAttributes(XMLOptions& options) const {
    std::ostream& out = options.outStream();
    // Each attribute ends with a space, so that the next one can follow directly.
    out << "start=\"" << m_trackRange.start() << "\" ";
    out << "duration=\"" << m_trackRange.duration() << "\" ";
    out << "scalar=\"" << scalar() << "\" ";
    out << "mediaStart=\"" << m_mediaRange.start() << "\" ";
    out << "mediaDuration=\"" << m_mediaRange.duration() << "\" ";
    out << "baseWidthAttr=\"" << m_baseWidth->value() << "\" ";
    out << "baseHeightAttr=\"" << m_baseHeight->value() << "\" ";
}

// The transform is written here through m_transformer, and the inner mixer follows with its
// tracks. The links element appears only when there are links.
void Group::xmlBody(XMLOptions& options, int indent) const {
    xmlOfJustParameters(options, indent);
    m_transformer->genXMLForTransformer(options, indent);
    m_mixer->toXML(options, indent, std::string());
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    metaDataXML(options, indent);
    printExtraDataXML(options, indent);
}

void Group::xmlOfParameters(XMLOptions& options, int indent) const {
    m_sourceCrop->toXML(options, indent, groupItemName("sourceCrop"));
    m_geometryCrop->toXML(options, indent, groupItemName("geometryCrop"));
    m_opacity->toXML(options, indent, groupItemName("opacity"));
    // Captions are asked for only when they exist, because captions() would create them and saving
    // would then change the group. The toc is left out in the same spirit while it has no key
    // frames.
    if (hasCaptions())
        captions()->toXML(options, indent, groupItemName("captions"));
    m_volume->toXML(options, indent, groupItemName("volume"));
    if (m_toc->numKeyFrames() > 0)
        m_toc->toXML(options, indent, groupItemName("toc"));
}

void Group::xmlOfAttributes(XMLOptions&, int) const {}

// Empty because xmlBody() lets m_transformer write the transform directly.
void Group::genXMLForTransformer(XMLOptions&, int) const {}

} // namespace VtMediaLib
