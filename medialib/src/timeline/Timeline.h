// The top of a project's editable model: the visual, audio and named mixers, the canvas size and
// background colour, the caption settings, the 3-D camera, the markers and the table of contents.
// Owned by the project through a shared pointer. Const members may be called from any thread
// (those that hand out shared parts take the project's read lock); changes run on the editing
// thread inside commands, under the project's write lock.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/Temporal.h"
#include "medialib/edgemods/CanvasSizeSource.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/TransformerImpl.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/MixerAddObserver.h"
#include "medialib/timeline/RemoveTrackInfo.h"
#include "medialib/timeline/VisualMixer.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {

class AbstractVisualTrack;
class AudioTrack;
class CaptionAttributes;
class Media;
class Source;
class ThreeDimensionalParameters;
class TimelineAddObserver;
class Track;
class VectorParam;
template <class T> class Attribute;
template <class T> class InterpolatingParam;
template <class T> class LeftParameter;

class Timeline : public SubProject,
                 public Cloneable,
                 public Subject,
                 public Temporal,
                 public Parametric,
                 public TransformerImpl,
                 public EffectTimeConverter,
                 public MixerAddObserver,
                 public CanvasSizeSource,
                 public std::enable_shared_from_this<Timeline> {
public:
    using MediaList = std::list<std::shared_ptr<Media const>>;
    using SourceList = std::list<std::shared_ptr<Source const>>;
    using MediaVector = std::vector<std::shared_ptr<Media const>>;
    // Copied clip -> its copy, filled by a portion copy.
    using CloneMap = std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>>;
    using TrackSet = std::set<std::shared_ptr<Track const>>;

    // No mixers, canvas 0 by 0, opaque black background, default camera and caption settings.
    explicit Timeline(std::weak_ptr<ThreadSafe const> projectMutex);
    Timeline& operator=(Timeline const&) = delete;
    ~Timeline() override;

    // --- project ---------------------------------------------------------------
    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    // --- copies: through sharedClone only -------------------------------------------
    Timeline* clone() const override;
    virtual void setupSharedClone(std::shared_ptr<Timeline> const& copy) const;

    // --- mixers ------------------------------------------------------------------
    // Builds the visual mixer on the timeline's own width, height and camera objects.
    virtual std::shared_ptr<VisualMixer> newVisualMixer(float width, float height);
    // Adopts a mixer (the redo of a creation); the timeline shares its width, height and camera
    // from now on.
    virtual std::shared_ptr<VisualMixer> newVisualMixer(std::shared_ptr<VisualMixer> mixer);
    virtual std::shared_ptr<VisualMixer> removeVisualMixer();
    virtual std::shared_ptr<AudioMixer> newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                                      unsigned channels);
    virtual std::shared_ptr<AudioMixer> newAudioMixer(std::shared_ptr<AudioMixer> mixer);
    virtual std::shared_ptr<AudioMixer> removeAudioMixer();

    // Enters (or replaces) the mixer under the name.
    void addMixer(std::string const& name, std::shared_ptr<Mixer> mixer);
    std::shared_ptr<Mixer> mixer(std::string const& name);
    std::shared_ptr<Mixer const> mixer(std::string const& name) const;
    // Descending name order.
    std::list<std::string> mixerNames() const;
    // Any of the timeline's mixers, the visual and audio ones included.
    void removeMixer(std::shared_ptr<Mixer const> const& mixer);

    std::shared_ptr<VisualMixer> visualMixer();
    virtual std::shared_ptr<VisualMixer const> visualMixer() const;
    std::shared_ptr<AudioMixer> audioMixer();
    virtual std::shared_ptr<AudioMixer const> audioMixer() const;
    virtual bool hasVisualMixer() const;
    virtual bool hasAudioMixer() const;

    // --- tracks --------------------------------------------------------------------
    // For VisualTrack, ImageTrack and AudioTrack the mixer must be the visual (audio) mixer; for
    // Track the kind follows from the mixer. Index -1 appends.
    template <class T> std::shared_ptr<T> newTrack(std::shared_ptr<Mixer> const& mixer, int index);
    // Hands the track to the mixer, which tests kind and index.
    void addTrack(std::shared_ptr<Mixer> const& mixer, std::shared_ptr<Track> const& track, int index);
    virtual RemoveTrackInfo removeTrack(std::shared_ptr<Mixer> const& mixer,
                                        std::shared_ptr<Track const> const& track);
    virtual RemoveTrackInfo removeVisualTrack(std::shared_ptr<AbstractVisualTrack const> const& track);
    virtual RemoveTrackInfo removeAudioTrack(std::shared_ptr<AudioTrack const> const& track);

    // --- canvas and caption settings -----------------------------------------------
    std::shared_ptr<Attribute<float>> attributeWidth();
    // The canvas size, as the slide edge functions read it (under the read lock).
    std::shared_ptr<Attribute<float> const> attributeWidth() const override;
    std::shared_ptr<Attribute<float>> attributeHeight();
    std::shared_ptr<Attribute<float> const> attributeHeight() const override;
    std::shared_ptr<Attribute<Color> const> backgroundColor() const;
    std::shared_ptr<CaptionAttributes const> captionAttributes() const;

    // --- parameters ----------------------------------------------------------------
    std::shared_ptr<LeftParameter<std::string>> markerParam();
    std::shared_ptr<LeftParameter<std::string> const> markerParam() const;
    virtual std::shared_ptr<Parameter<std::string>> toc();
    virtual std::shared_ptr<Parameter<std::string> const> toc() const;
    // 1, although the list holds the markers and the table of contents.
    int numParameters() const override;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;

    // --- camera ----------------------------------------------------------------------
    std::shared_ptr<VectorParam> eyePositionParam();
    std::shared_ptr<VectorParam const> eyePositionParam() const;
    std::shared_ptr<VectorParam> eyeLookAtPositionParam();
    std::shared_ptr<VectorParam const> eyeLookAtPositionParam() const;
    std::shared_ptr<VectorParam> eyeUpVectorParam();
    std::shared_ptr<VectorParam const> eyeUpVectorParam() const;
    std::shared_ptr<InterpolatingParam<float>> fovParam();
    std::shared_ptr<InterpolatingParam<float> const> fovParam() const;
    std::shared_ptr<InterpolatingParam<float>> nearClipDistanceParam();
    std::shared_ptr<InterpolatingParam<float> const> nearClipDistanceParam() const;
    std::shared_ptr<InterpolatingParam<float>> farClipDistanceParam();
    std::shared_ptr<InterpolatingParam<float> const> farClipDistanceParam() const;
    TransformMatrix cameraTransformAtTime(long long tick) const;
    TransformMatrix cameraTransformAtTimeLH(long long tick) const;
    // Only the viewport's size is used.
    TransformMatrix projectionTransformAtTime(long long tick, Rect<int> const& viewport) const;
    TransformMatrix projectionTransformAtTimeLH(long long tick, Rect<int> const& viewport) const;

    // --- time: the timeline is the root of the chain, every conversion is the identity ---
    SafeRational parentTimeToEffectTime(SafeRational time) const override;
    SafeRational parentTimeToThisTime(SafeRational time) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational time) const override;
    EffectTimeConverter* timeConverterParent() const override;
    // The timeline has no parent: ignored.
    void setTimeConverterParent(EffectTimeConverter* parent) override;
    SafeRational rationalScalar() const override;
    SafeRational fromGlobalToParametricTime(SafeRational time) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational time) const override;
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;

    // --- queries (each under the read lock) ---------------------------------------------
    // The earliest start of the visual and audio mixers, 0 without them.
    long long startTime() const override;
    // The latest end of all mixers, never below 0.
    long long endTime() const override;
    long long duration() const override;
    // Visual mixer, audio mixer, then named mixers by name; tracks in order; clips by start.
    std::shared_ptr<MediaList> allMedias() const;
    // Per track, the clip whose range holds the tick.
    std::shared_ptr<MediaList> allMediasAtTime(long long tick) const;
    // Each source once, in the order first met; groups are entered.
    std::shared_ptr<SourceList> allSources() const;
    std::shared_ptr<MediaList> instancesOf(std::shared_ptr<Source const> const& source) const;
    bool hasInstanceOf(std::shared_ptr<Source const> const& source) const;
    int numTracks() const;

    // --- portion copies for the clipboard ------------------------------------------------
    // A new timeline holding copies of the listed clips at their ticks; a mixer whose copy has no
    // track is left out. The map (may be null) receives each copied clip with its copy.
    std::shared_ptr<Timeline> copyPortion(MediaVector const& medias, CloneMap* cloneMap) const;
    // The same for every clip of the tracks (widened by one step of links) meeting the range, cut
    // to it.
    std::shared_ptr<Timeline> copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                          CloneMap* cloneMap) const;

    // --- add observers ---------------------------------------------------------------------
    // The list does not own its observers; the same one may stand in it twice.
    virtual void attachAddObserver(TimelineAddObserver* observer) const;
    // Removes every occurrence.
    virtual void detachAddObserver(TimelineAddObserver* observer) const;
    void onMixerAddMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                         std::shared_ptr<Media const> media) override;
    void onMixerAddTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) override;
    void onMixerRemoveMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                            std::shared_ptr<Media const> media) override;
    void onMixerRemoveTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) override;

    // --- document ----------------------------------------------------------------------
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // Used by clone only.
    Timeline(Timeline const& other);

private:
    using MixerMap = std::map<std::string, std::shared_ptr<Mixer>>;

    void adopt(std::shared_ptr<Mixer> const& mixer);
    void release(std::shared_ptr<Mixer> const& mixer);
    bool containsMixer(std::shared_ptr<Mixer const> const& mixer) const;
    bool sameProject(std::weak_ptr<ThreadSafe const> const& other) const;
    std::shared_ptr<Track> newGenericTrack(std::shared_ptr<Mixer> const& mixer, int index);
    // The mixers in walking order: visual, audio, then by name.
    std::vector<std::shared_ptr<Mixer const>> walkOrder() const;

    std::shared_ptr<VisualMixer> m_visualMixer;
    std::shared_ptr<AudioMixer> m_audioMixer;
    std::shared_ptr<LeftParameter<std::string>> m_marker;
    MixerMap m_mixers;
    std::shared_ptr<Attribute<float>> m_width;
    std::shared_ptr<Attribute<float>> m_height;
    std::shared_ptr<Attribute<Color>> m_backgroundColor;
    std::shared_ptr<ThreeDimensionalParameters> m_camera;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    std::shared_ptr<Parameter<std::string>> m_toc;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    std::shared_ptr<CaptionAttributes> m_captionAttributes;
    mutable std::list<TimelineAddObserver*> m_addObservers;
};

class VisualTrack;
class ImageTrack;
template <> std::shared_ptr<VisualTrack> Timeline::newTrack<VisualTrack>(std::shared_ptr<Mixer> const&, int);
template <> std::shared_ptr<ImageTrack> Timeline::newTrack<ImageTrack>(std::shared_ptr<Mixer> const&, int);
template <> std::shared_ptr<AudioTrack> Timeline::newTrack<AudioTrack>(std::shared_ptr<Mixer> const&, int);
template <> std::shared_ptr<Track> Timeline::newTrack<Track>(std::shared_ptr<Mixer> const&, int);

} // namespace VtMediaLib
