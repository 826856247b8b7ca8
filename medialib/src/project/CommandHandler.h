// The edits through which every command changes the model: elementary primitives, each returning what
// its command keeps for undo, and member templates acting on attributes and key frames directly.
// The project implements it; commands get it from the command history or the update queue and call it
// inside the project's command transaction, on the editing thread (the caller holds the write lock).
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/RemoveTrackInfo.h"

#include <list>
#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class AudioMixer;
class AudioTrack;
class Clipping;
class EdgeModCommandHandler;
class Effect;
class Effectable;
class ImageTrack;
class Media;
class MediaState;
class Mixer;
class ParameterInterface;
class Source;
class Timeline;
class Track;
class VectorNode;
class VisualMixer;
class VisualTrack;
template <class T> class Interpolater;

class CommandHandler {
public:
    // The clips that a removal took off, each with the track it was on, in the order of removal.
    using RemovedMedia = std::list<std::pair<std::shared_ptr<Media const>, std::shared_ptr<Track const>>>;

    virtual ~CommandHandler() = default;

    virtual std::shared_ptr<Timeline const> timeline() const = 0;

    // --- mixers ----------------------------------------------------------------------------------------
    virtual std::shared_ptr<VisualMixer const> visualMixer() const = 0;
    virtual std::shared_ptr<AudioMixer const> audioMixer() const = 0;
    virtual std::shared_ptr<VisualMixer> newVisualMixer(float width, float height) = 0;
    virtual std::shared_ptr<VisualMixer> newVisualMixer(std::shared_ptr<VisualMixer> mixer) = 0;
    virtual std::shared_ptr<VisualMixer> removeVisualMixer() = 0;
    virtual std::shared_ptr<AudioMixer> newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                                      unsigned numChannels) = 0;
    virtual std::shared_ptr<AudioMixer> newAudioMixer(std::shared_ptr<AudioMixer> mixer) = 0;
    virtual std::shared_ptr<AudioMixer> removeAudioMixer() = 0;
    virtual std::shared_ptr<Mixer> newMixer(std::string const& name) = 0;
    virtual void newMixer(std::string const& name, std::shared_ptr<Mixer> mixer) = 0;
    virtual void removeMixer(std::shared_ptr<Mixer> mixer) = 0;

    // --- tracks ----------------------------------------------------------------------------------------
    // An index of -1 appends.
    virtual std::shared_ptr<VisualTrack> newVisualTrack(int index) = 0;
    virtual std::shared_ptr<ImageTrack> newImageTrack(int index) = 0;
    virtual std::shared_ptr<AudioTrack> newAudioTrack(int index) = 0;
    virtual std::shared_ptr<Track> newTrack(std::shared_ptr<Mixer const> mixer, int index) = 0;
    virtual std::shared_ptr<Track> addTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track> track,
                                            int index) = 0;
    virtual RemoveTrackInfo removeTrack(std::shared_ptr<Mixer const> mixer,
                                        std::shared_ptr<Track const> track) = 0;
    virtual void swapTrackOrder(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> first,
                                std::shared_ptr<Track const> second) = 0;

    // --- clips and links -------------------------------------------------------------------------------
    virtual void addMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                          long long start) = 0;
    // Takes the clip and every clip linked with it off their tracks.
    virtual std::shared_ptr<RemovedMedia> removeMedia(std::shared_ptr<Track const> track,
                                                      std::shared_ptr<Media const> media) = 0;
    // Takes the clip alone off its track, then gives it the first tick `start`.
    virtual void removeMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                             long long start) = 0;
    // Move and trims shift by an offset in ticks, the clips linked with the clip along; an empty track
    // trims a clip that is on no track.
    virtual void move(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                      long long offset) = 0;
    virtual void trimStart(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                           long long offset) = 0;
    virtual void trimEnd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                         long long offset) = 0;
    virtual double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                           double factor) = 0;
    virtual double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                           SafeRational factor) = 0;
    // Only the first clip's links change.
    virtual void addLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) = 0;
    virtual void removeLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) = 0;

    // --- effects and key frames ------------------------------------------------------------------------
    virtual void addEffect(std::shared_ptr<Effectable const> target,
                           std::shared_ptr<Effect const> effect) = 0;
    virtual void insertEffect(std::shared_ptr<Effectable const> target, std::shared_ptr<Effect const> effect,
                              int index) = 0;
    virtual void swapEffectOrder(std::shared_ptr<Effectable const> target, int first, int second) = 0;
    virtual std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<Effectable const> target,
                                                                 std::shared_ptr<Effect const> effect) = 0;
    virtual void changeEffectParameterRange(std::shared_ptr<Effect const> effect,
                                            Range<RationalTime> range) = 0;
    // Times in the owner's time.
    virtual void moveParameterKeyFrame(std::shared_ptr<Parametric const> owner,
                                       std::shared_ptr<ParameterInterface const> parameter, SafeRational from,
                                       SafeRational to) = 0;

    // --- sources and clippings -------------------------------------------------------------------------
    virtual std::shared_ptr<Source const> loadSource(std::string const& path) = 0;
    virtual void loadSource(std::shared_ptr<Source const> source) = 0;
    virtual void unloadSource(std::shared_ptr<Source const> source) = 0;
    // Questions a load command asks before it runs, so that its undo takes out only what it put in:
    // the source the bin already holds for exactly this path (empty when none), and whether the bin
    // holds this very source.
    virtual std::shared_ptr<Source const> loadedSource(std::string const& path) const = 0;
    virtual bool holdsSource(std::shared_ptr<Source const> const& source) const = 0;
    virtual void addClipping(std::shared_ptr<Clipping> clipping) = 0;
    virtual void removeClipping(std::shared_ptr<Clipping> clipping) = 0;

    // Lives as long as the handler.
    virtual EdgeModCommandHandler* edgeModCommandHandler() = 0;

    // --- vector drawings -------------------------------------------------------------------------------
    virtual void addVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                    refcount_ptr<VectorNode> child) = 0;
    virtual refcount_ptr<VectorNode> removeVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                                           refcount_ptr<VectorNode const> child) = 0;

    // --- saved clip timing -----------------------------------------------------------------------------
    virtual std::shared_ptr<MediaState> mediaState(std::shared_ptr<Media const> media) = 0;
    virtual void restoreMediaState(std::shared_ptr<Media const> media, std::shared_ptr<MediaState> state) = 0;

    // --- attributes and key frames, whatever the handler ----------------------------------------------
    // These act on the object directly and take no lock: the caller's transaction holds it.

    // Returns the value the attribute held before.
    template <class A, class T> T setAttributeValue(std::shared_ptr<A const> attribute, T const& value) {
        return std::const_pointer_cast<A>(attribute)->setValue(value);
    }

    // Time and lead-in (whole ticks) in the owner's time.
    template <class P>
    void addParameterKeyFrame(std::shared_ptr<Parametric const> owner, std::shared_ptr<P const> parameter,
                              SafeRational time, typename P::type const& value, long long leadIn) {
        std::const_pointer_cast<Parametric>(owner)->addKeyFrameToParam(std::const_pointer_cast<P>(parameter),
                                                                       time, value, leadIn);
    }

    template <class P>
    void addParameterKeyFrame(std::shared_ptr<P const> parameter, RationalTime time,
                              typename P::type const& value, RationalTime leadIn) {
        std::const_pointer_cast<P>(parameter)->addKeyFrame(time, value, leadIn);
    }

    // Puts a removed key frame back.
    template <class P>
    void addParameterKeyFrame(std::shared_ptr<P const> parameter,
                              std::shared_ptr<KeyFrame<typename P::type>> keyFrame) {
        std::const_pointer_cast<P>(parameter)->addKeyFrame(std::move(keyFrame));
    }

    // Returns the value the key frame held before.
    template <class P>
    typename P::type changeParameterKeyFrame(Parametric const* owner, std::shared_ptr<P const> parameter,
                                             SafeRational time, typename P::type const& value) {
        return const_cast<Parametric*>(owner)->changeKeyFrameOfParam(std::const_pointer_cast<P>(parameter),
                                                                     time, value);
    }

    template <class P>
    typename P::type changeParameterKeyFrame(std::shared_ptr<Parametric const> owner,
                                             std::shared_ptr<P const> parameter, SafeRational time,
                                             typename P::type const& value) {
        return changeParameterKeyFrame(owner.get(), std::move(parameter), time, value);
    }

    template <class P>
    typename P::type changeParameterKeyFrame(std::shared_ptr<P const> parameter, RationalTime time,
                                             typename P::type const& value) {
        return std::const_pointer_cast<P>(parameter)->changeKeyFrame(time, value);
    }

    template <class P>
    std::shared_ptr<KeyFrame<typename P::type>>
    removeParameterKeyFrame(std::shared_ptr<Parametric const> owner, std::shared_ptr<P const> parameter,
                            SafeRational time) {
        return std::const_pointer_cast<Parametric>(owner)->removeKeyFrameOfParam(
            std::const_pointer_cast<P>(parameter), time);
    }

    template <class P>
    std::shared_ptr<KeyFrame<typename P::type>> removeParameterKeyFrame(std::shared_ptr<P const> parameter,
                                                                        RationalTime time) {
        return std::const_pointer_cast<P>(parameter)->removeKeyFrame(time);
    }

    template <class P>
    void moveParameterKeyFrame(std::shared_ptr<P const> parameter, RationalTime from, RationalTime to) {
        std::const_pointer_cast<P>(parameter)->moveKeyFrame(from, to);
    }

    template <class P>
    void setParameterKeyFrameInterpolater(std::shared_ptr<P const> parameter, RationalTime time,
                                          std::shared_ptr<Interpolater<typename P::type>> interpolater) {
        std::const_pointer_cast<P>(parameter)->setKeyFrameInterpolater(time, std::move(interpolater));
    }
};

} // namespace VtMediaLib
