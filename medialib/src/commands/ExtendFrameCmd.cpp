/*
 * Builds a still from the first or last frame of a clip and places it beside the clip.
 * executeCommands checks the clip, converts the edge location to a clip time and then to a
 * parameter time, and creates the image, with cursor and window data if a screen recording lies
 * behind the clip. It then copies the transform and the active visual effects and finally moves
 * the clip, where needed, and adds the image to the track. Effects, moves and placement run as
 * steps of the command, while the image is otherwise filled directly, before it is on the track.
 */
#include "medialib/commands/ExtendFrameCmd.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <list>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

char const* const kBadLocation =
    "ExtendFrameCmd::parametricLocation must be at the beginning or the end of m_vmedia";

// Recorded cursor movement and clicks are copied this many ticks of clip time either side of the
// held frame, so that they play over the still as they did around that moment.
constexpr long long kCursorWindowTicks = 300;

using SourceAndTrack = std::pair<std::shared_ptr<Source const>, unsigned>;

// Finds the screen recording behind a clip: the clip itself, or the picture of a joined clip.
class ScreenVideoDispatcher : public ConstMediaDispatcher {
public:
    // Empty when the visited clip is not a screen recording and holds none; createAbstractIMFile
    // then makes a plain IMFile.
    std::shared_ptr<ScreenVMFile const> screenVMFile() const { return m_screenVMFile; }

    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override {
        m_screenVMFile = std::move(media);
    }
    // Sends the visual part back through this same dispatcher, so a screen recording inside a
    // joined clip ends in the overload above. The audio part is ignored, and a joined clip without
    // a visual part leaves the result empty.
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        media->accessInternals(
            [this](std::shared_ptr<AudioMedia const> const& audio,
                   std::shared_ptr<VisualMedia const> const& visual) { handleUnifiedMedia(audio, visual); });
    }

    // The remaining clip kinds have no screen recording to offer, so their overloads leave
    // m_screenVMFile untouched.
    void dispatchMedia(std::shared_ptr<AMFile const>) override {}
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<Callout const>) override {}
    void dispatchMedia(std::shared_ptr<Caption const>) override {}
    void dispatchMedia(std::shared_ptr<Group const>) override {}
    void dispatchMedia(std::shared_ptr<IMFile const>) override {}
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override {}
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<TextBox const>) override {}

private:
    void handleUnifiedMedia(std::shared_ptr<AudioMedia const> const&,
                            std::shared_ptr<VisualMedia const> const& visual) {
        if (visual)
            visual->receiveDispatcher(this);
    }

    std::shared_ptr<ScreenVMFile const> m_screenVMFile;
};

// The source may come back empty, for a clip that was not cut from a source file; executeCommands
// tests for that before it uses the pair.
SourceAndTrack sourceForMedia(VisualMedia const& media) {
    SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    return {dispatcher.source(), dispatcher.trackNumber()};
}

// The pointer form of dynamic_cast gives null on a mismatch, which becomes the library's own
// exception here. The result is weak, so holding it does not keep the project's mutex alive.
std::weak_ptr<ThreadSafe const> projectMutexOf(VisualMedia const& media) {
    auto const* owner = dynamic_cast<SubProject const*>(&media);
    if (!owner)
        throw VtMediaLibException("ExtendFrameCmd: the clip belongs to no project");
    return owner->projectMutex();
}

// The held frame's clip time, for a location that must be one of the clip's edges.
long long heldClipTime(Media const& media, long long location) {
    Range<long long> const range = media.trackRange();
    if (location == range.start())
        return 0;
    // The end of the range is exclusive, so the last visible tick is one before it: for a clip at
    // 100 to 150, location 100 gives 0 and location 150 gives 49, not 50.
    if (location == range.end())
        return range.duration() - 1;
    throw VtMediaLibException(kBadLocation);
}

// Changes a keyframe that is already at 0 rather than adding another at the same time.
template <class T> void setKeyFrameAtZero(Parameter<T>& parameter, T const& value) {
    if (parameter.hasKeyFrameAtTime(RationalTime(0)))
        parameter.changeKeyFrame(RationalTime(0), value);
    else
        parameter.addKeyFrame(RationalTime(0), value, RationalTime(0));
}

// Copies the source parameter's keyframes within the window around clip time t to the image's
// parameter, their times made relative to the held frame.
template <class T>
void addCursorParameterKeyFrames(ScreenVMFile const& recording, long long t,
                                 std::shared_ptr<Parameter<T> const> const& source, Parameter<T>& image) {
    // The window is measured in clip ticks but compared with keyframe times, so its limits and the
    // held frame are all converted to the parameter's own time first.
    RationalTime const lo = recording.toParameterTime(source, SafeRational(t - kCursorWindowTicks));
    RationalTime const hi = recording.toParameterTime(source, SafeRational(t + kCursorWindowTicks));
    RationalTime const held = recording.toParameterTime(source, SafeRational(t));
    // The last keyframe before the window still holds at its start, so it comes along.
    std::shared_ptr<KeyFrame<T> const> keyframe = source->previousKeyFrameBeforeTime(lo);
    if (!keyframe)
        keyframe = source->firstKeyFrame();
    // The upper limit is inclusive. If parameter time equals clip time and t is 1000, the window
    // is 700 to 1300; keyframes at 650, 900, 1300 and 1400 give -350, -100 and 300 on the image,
    // and the one at 1400 ends the loop. When the first keyframe already lies beyond the window,
    // nothing is copied.
    while (keyframe && keyframe->time() <= hi) {
        RationalTime const relative = keyframe->time() - held;
        T const value = source->valueAtTime(keyframe->time());
        if (image.hasKeyFrameAtTime(relative))
            image.changeKeyFrame(relative, value);
        else
            image.addKeyFrame(relative, value, RationalTime(0));
        keyframe = source->nextKeyFrame(keyframe);
    }
}

void addCursorActionKeyFrames(ScreenVMFile const& recording, long long t, ScreenIMFile& image) {
    addCursorParameterKeyFrames<int>(recording, t, recording.cursorAction(), *image.cursorAction());
}

void addCursorLocationKeyFrames(ScreenVMFile const& recording, long long t, ScreenIMFile& image) {
    addCursorParameterKeyFrames<Point>(recording, t, recording.cursorLocation(), *image.cursorLocation());
    // Reached when the recording has no location keyframes, or when the first one lies beyond the
    // window. The cursor then stands still at its position in the held frame.
    if (image.cursorLocation()->numKeyFrames() == 0)
        image.cursorLocation()->addKeyFrame(
            RationalTime(0), recording.parameterValueAtTime(recording.cursorLocation(), SafeRational(t)),
            RationalTime(0));
}

// Only a stream the recording has data for is held on the still.
template <class T>
void addKeyFrameIfNecessary(ScreenVMFile const& recording, long long t,
                            std::shared_ptr<Parameter<T> const> const& source, Parameter<T>& image) {
    if (source->numKeyFrames() < 1)
        return;
    image.addKeyFrame(RationalTime(0), recording.parameterValueAtTime(source, SafeRational(t)),
                      RationalTime(0));
}

// Fills the still's recorded data from the recording at the held frame (exact clip time `held`).
void fillScreenParameters(ScreenVMFile const& recording, SafeRational const& held, ScreenIMFile& image) {
    // Drops the fraction, so 99/2 becomes 49. The whole ticks serve the windowed copies and the
    // optional streams, while the other values are read at the exact time in held.
    long long const heldTicks = static_cast<long long>(static_cast<double>(held.numerator()) /
                                                       static_cast<double>(held.denominator()));
    RationalTime const zero(0);

    image.caretLocation()->addKeyFrame(zero, recording.parameterValueAtTime(recording.caretLocation(), held),
                                       zero);
    // Must run before the click value is set at 0 further down: that step overrides whatever this
    // copy has put there.
    addCursorActionKeyFrames(recording, heldTicks, image);
    addCursorLocationKeyFrames(recording, heldTicks, image);
    addKeyFrameIfNecessary<std::string>(recording, heldTicks, recording.cursorImagePath(),
                                        *image.cursorImagePath());
    addKeyFrameIfNecessary<double>(recording, heldTicks, recording.recordedCursorOpacity(),
                                   *image.recordedCursorOpacity());
    // A click recorded exactly at the held frame is already at 0: it is brought to the held value,
    // not added a second time.
    if (recording.cursorAction()->numKeyFrames() > 0)
        setKeyFrameAtZero<int>(*image.cursorAction(),
                               recording.parameterValueAtTime(recording.cursorAction(), held));
    image.cursorOpacity()->addKeyFrame(zero, recording.parameterValueAtTime(recording.cursorOpacity(), held),
                                       zero);
    image.cursorScale()->addKeyFrame(zero, recording.parameterValueAtTime(recording.cursorScale(), held),
                                     zero);
    image.dirtyRects()->addKeyFrame(zero, recording.parameterValueAtTime(recording.dirtyRects(), held), zero);
    image.recordingRegion()->addKeyFrame(
        zero, recording.parameterValueAtTime(recording.recordingRegion(), held), zero);
    image.topmostWindowCoordinates()->addKeyFrame(
        zero, recording.parameterValueAtTime(recording.topmostWindowCoordinates(), held), zero);
}

std::shared_ptr<AbstractIMFile> createAbstractIMFile(VisualMedia const& media,
                                                     RationalTime const& heldParameterTime,
                                                     long long duration, SourceAndTrack const& source) {
    // The media tick shown: never past the last tick of the clip's media.
    double const limited = std::min(heldParameterTime.asDouble(), media.visualMediaRange().end() - 1.0);
    auto const mediaTime = static_cast<long long>(limited);
    // The sign of the duration only chooses the side on which the image is placed; -20 and 20 both
    // make an image of 20 ticks.
    long long const length = duration < 0 ? -duration : duration;
    // Goes back from parameter time to clip time, using the opacity parameter as executeCommands
    // did on the way there, because the recording is queried in clip time.
    SafeRational const held = media.fromParameterTime(media.opacity(), heldParameterTime);

    ScreenVideoDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    std::shared_ptr<ScreenVMFile const> const recording = dispatcher.screenVMFile();
    std::weak_ptr<ThreadSafe const> const lock = projectMutexOf(media);
    // A clip with no screen recording behind it needs only the picture, so the recorded data is
    // skipped.
    if (!recording)
        return std::make_shared<IMFile>(mediaTime, length, lock, source.first, source.second);

    auto const image = std::make_shared<ScreenIMFile>(mediaTime, length, lock, source.first, source.second);
    fillScreenParameters(*recording, held, *image);
    return image;
}

// Walks the dimensions of the clip's vector, so the image's vector must have at least as many.
// Here time is a parameter time of the clip, not a clip tick.
void setParameterVector(VectorParam& image, VectorParam const& media, RationalTime const& time) {
    for (int i = 0; i < media.numDimensions(); ++i)
        image.at(i)->changeKeyFrame(RationalTime(0), media.at(i)->valueAtTime(time));
}

// Every new clip holds a keyframe at 0 in these parameters; it takes the clip's value at the frame.
void copyParameters(RationalTime const& time, VisualMedia const& media, AbstractIMFile& image) {
    setParameterVector(*image.nonConstTranslation(), *media.translation(), time);
    setParameterVector(*image.nonConstRotation(), *media.rotation(), time);
    setParameterVector(*image.nonConstShear(), *media.shear(), time);
    setParameterVector(*image.nonConstScale(), *media.scale(), time);
    setParameterVector(*image.nonConstAnchor(), *media.anchor(), time);
    setParameterVector(*image.sourceCropParam(), *media.sourceCropParam(), time);
    setParameterVector(*image.geometryCropParam(), *media.geometryCropParam(), time);
    image.opacity()->changeKeyFrame(RationalTime(0), media.opacity()->valueAtTime(time));
}

// The copy lasts the whole still: fades at the clip's edges have no meaning on it.
void removeEffectEdgeMods(Effect& effect) {
    std::list<std::string> const groups = *effect.edgeModGroupNames();
    for (std::string const& group : groups) {
        for (EdgeModification const& modification : effect.leftEdgeModifications(group))
            effect.removeLeftEdgeModification(group, modification.parameter());
        effect.setLeftEdgeModificationLength(group, SafeRational(0));
        for (EdgeModification const& modification : effect.rightEdgeModifications(group))
            effect.removeRightEdgeModification(group, modification.parameter());
        effect.setRightEdgeModificationLength(group, SafeRational(0));
    }
}

// Each numeric parameter of the copy holds the original's value at the frame, as the viewer saw
// it there (with the original's edge modifications applied).
void updateEffectParameters(Effect const& copy, Effect const& effect, long long clipTime) {
    auto const copyParameters = copy.parameterVector();
    auto const parameters = effect.parameterVector();
    std::size_t const count = std::min(copyParameters->size(), parameters->size());
    for (std::size_t i = 0; i < count; ++i) {
        // The vector hands out const pointers; the cast is acceptable because copyEffects has just
        // made the copy and nobody else uses it yet.
        auto const target = std::const_pointer_cast<Parameter<double>>(
            std::dynamic_pointer_cast<Parameter<double> const>((*copyParameters)[i]));
        auto const original = std::dynamic_pointer_cast<Parameter<double> const>((*parameters)[i]);
        if (!target || !original)
            continue;
        double const value = effect.transformedDoubleParameterValueAtTime(original, SafeRational(clipTime));
        // The count is read before the loop because each removal shrinks it. With three keyframes,
        // three passes each remove the one that is first at that moment, and the single keyframe
        // added afterwards is the only one left.
        int const keyframes = target->numKeyFrames();
        for (int k = 0; k < keyframes; ++k)
            target->removeKeyFrame(target->firstKeyFrameTime());
        target->addKeyFrame(RationalTime(0), value, RationalTime(0));
    }
}

// An effect is carried over only if it is not an audio effect and its range contains the held
// frame. A clip that is not Effectable has nothing to copy.
void copyEffects(ExtendFrameCmd& command, VisualMedia const& media,
                 std::shared_ptr<Effectable const> const& image, long long location) {
    auto const* effects = dynamic_cast<Effectable const*>(&media);
    if (!effects)
        return;
    for (int i = 0; i < effects->numEffects(); ++i) {
        std::shared_ptr<Effect const> const effect = effects->effectAtIndex(i);
        if (EffectLibrary::instance().isAudioEffectName(effect->name()))
            continue;
        // Throws for a location that is not an edge. This happens before the first AddEffectCmd,
        // so no step has run by then.
        long long const clipTime = heldClipTime(media, location);
        RationalTime const time = media.toParameterTime(media.opacity(), SafeRational(clipTime));
        if (!effect->containsParameterTime(time))
            continue;
        // clone returns a raw pointer, and the shared pointer takes ownership of it at once.
        std::shared_ptr<Effect> const copy(effect->clone());
        removeEffectEdgeMods(*copy);
        updateEffectParameters(*copy, *effect, clipTime);
        // The original's range belongs to the clip's timing; the default range replaces it so that
        // the effect is not cut short on the still.
        copy->setParameterRange(s_defaultEffectRange);
        // Goes through the command so that adding the effect becomes one of its recorded steps.
        command.execute(AddEffectCmd::create(image, copy));
    }
}

// Gives an empty pointer when the clip is on no track; executeCommands has ruled that out before
// the placing functions call this.
std::shared_ptr<Track const> trackOf(VisualMedia const& media) {
    return media.parentTrack().lock();
}

// The image goes to the left and the pair grows towards the start. For a clip at 100 to 150 and a
// duration of -20, the start location puts the image at 80 to 100 and leaves the clip alone; the
// end location shifts the clip to 80 to 130 and puts the image at 130 to 150.
void handleNegativeDuration(ExtendFrameCmd& command, std::shared_ptr<VisualMedia const> const& media,
                            long long duration, long long location,
                            std::shared_ptr<AbstractIMFile> const& image) {
    // A copy taken before the move, so the sums below use the clip's old position.
    Range<long long> const range = media->trackRange();
    std::shared_ptr<Track const> const track = trackOf(*media);
    if (location == range.start()) {
        command.execute(AddMediaCmd::create(track, image, range.start() + duration));
    } else if (location == range.end()) {
        // The clip moves first to free the ticks that the image then takes; otherwise the two
        // would overlap.
        command.execute(MoveCmd::create(track, media, duration));
        command.execute(AddMediaCmd::create(track, image, range.end() + duration));
    } else {
        throw VtMediaLibException(kBadLocation);
    }
}

// The image goes to the right and the pair grows towards the end. For a clip at 100 to 150 and a
// duration of 20, the start location shifts the clip to 120 to 170 and puts the image at 100 to
// 120; the end location puts the image at 150 to 170 and leaves the clip alone.
void handlePositiveDuration(ExtendFrameCmd& command, std::shared_ptr<VisualMedia const> const& media,
                            long long duration, long long location,
                            std::shared_ptr<AbstractIMFile> const& image) {
    Range<long long> const range = media->trackRange();
    std::shared_ptr<Track const> const track = trackOf(*media);
    if (location == range.start()) {
        // Has to come before the image is added, since both would otherwise start at the same tick
        // of the track.
        command.execute(MoveCmd::create(track, media, duration));
        command.execute(AddMediaCmd::create(track, image, range.start()));
    } else if (location == range.end()) {
        command.execute(AddMediaCmd::create(track, image, range.end()));
    } else {
        throw VtMediaLibException(kBadLocation);
    }
}

} // namespace

ExtendFrameCmd::ExtendFrameCmd(std::shared_ptr<VisualMedia const> vmedia, long long parametricLocation,
                               long long duration)
    : m_vmedia(std::move(vmedia)), m_parametricLocation(parametricLocation), m_duration(duration) {}

// The base is default-constructed instead of copied, and m_createdImageMedia is left out of the
// list, so the copy starts unexecuted and makes its own image.
ExtendFrameCmd::ExtendFrameCmd(ExtendFrameCmd const& other)
    : MultiCommand(), m_vmedia(other.m_vmedia), m_parametricLocation(other.m_parametricLocation),
      m_duration(other.m_duration) {}

std::shared_ptr<ExtendFrameCmd> ExtendFrameCmd::create(std::shared_ptr<VisualMedia const> vmedia,
                                                       long long parametricLocation, long long duration) {
    return std::make_shared<ExtendFrameCmd>(std::move(vmedia), parametricLocation, duration);
}

std::string ExtendFrameCmd::description() const {
    return std::string();
}

// The caller takes ownership of the returned object.
ExtendFrameCmd* ExtendFrameCmd::clone() const {
    return new ExtendFrameCmd(*this);
}

// The image is finished, effects included, before it is placed, so the track receives a complete
// still. A location between the edges passes the first checks and is refused by copyEffects or by
// the placing function, in both cases before a step has run.
void ExtendFrameCmd::executeCommands(CommandHandler const*) {
    VisualMedia const& media = *m_vmedia;
    SourceAndTrack const source = sourceForMedia(media);
    // These refusals come before anything is made, so a refused command leaves no trace.
    if (!source.first)
        throw VtMediaLibException("ExtendFrameCmd: only a clip of a source file can hold a frame");
    if (!trackOf(media))
        throw VtMediaLibException("ExtendFrameCmd: the clip lies on no track");
    // A still of no length shows nothing, and it would start where the clip (or its neighbour)
    // starts: a track holds one clip per start tick, so placing it would push that clip out.
    if (m_duration == 0)
        throw VtMediaLibException("ExtendFrameCmd: a still needs a duration other than 0");

    Range<long long> const range = media.trackRange();
    long long clipTime = m_parametricLocation - range.start();
    // The end tick is already outside the clip: for a clip at 100 to 150, location 150 gives 50
    // and then 49, the last frame. heldClipTime applies the same rule for the effects, so the two
    // must stay in agreement.
    if (m_parametricLocation == range.end())
        --clipTime;
    RationalTime const heldTime = media.toParameterTime(media.opacity(), SafeRational(clipTime));

    m_createdImageMedia = createAbstractIMFile(media, heldTime, m_duration, source);
    copyParameters(heldTime, media, *m_createdImageMedia);
    copyEffects(*this, media, std::dynamic_pointer_cast<Effectable const>(m_createdImageMedia),
                m_parametricLocation);
    // A duration of 0 has been refused above, so the else branch sees only positive values.
    if (m_duration < 0)
        handleNegativeDuration(*this, m_vmedia, m_duration, m_parametricLocation, m_createdImageMedia);
    else
        handlePositiveDuration(*this, m_vmedia, m_duration, m_parametricLocation, m_createdImageMedia);
}

void ExtendFrameCmd::xmlName(XMLOptions& options) const {
    options << "ExtendFrame";
}

void ExtendFrameCmd::xmlAttributes(XMLOptions&) const {}

void ExtendFrameCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
