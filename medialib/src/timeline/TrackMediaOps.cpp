/*
 * Reads and edits a clip through whichever interface the question needs, so that callers hold only
 * a Media reference. Ranges, moves, trims and the parent track go straight to Media's own virtual
 * methods. Kind, source, time chain, copy and document element belong to other base classes, so
 * those functions cast across to the base first and each has its own answer when the cast fails: a
 * fallback value, nothing done, or a TypeException. Nothing is kept between calls.
 */
#include "medialib/timeline/TrackMediaOps.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib::TrackMediaOps {

namespace {

// Learns a clip's concrete kind from the overload the clip calls back.
class KindReader : public ConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<AMFile const>) override { kind = MediaKind::AMFile; }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override { kind = MediaKind::AudioTransition; }
    void dispatchMedia(std::shared_ptr<Callout const>) override { kind = MediaKind::Callout; }
    void dispatchMedia(std::shared_ptr<Caption const>) override { kind = MediaKind::Caption; }
    void dispatchMedia(std::shared_ptr<Group const>) override { kind = MediaKind::Group; }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { kind = MediaKind::IMFile; }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { kind = MediaKind::ImageTransition; }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { kind = MediaKind::ScreenIMFile; }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { kind = MediaKind::ScreenVMFile; }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { kind = MediaKind::StandardVMFile; }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { kind = MediaKind::TextBox; }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override { kind = MediaKind::UnifiedMedia; }

    // Stays Other when the clip's visit returns without calling back one of the overloads above.
    MediaKind kind = MediaKind::Other;
};

} // namespace

// A clip that names its kind itself answers at once; every other clip kind
// answers through the clip visitors. A clip no visitor knows (its base
// refuses the visit) is of no listed kind.
MediaKind kind(Media const& media) {
    // Asked first because it needs no visitor and no exception handling.
    if (auto const* clip = crossCast<TrackClip const>(&media))
        return clip->mediaKind();
    KindReader reader;
    try {
        // Runs synchronously: the clip calls one of the reader's overloads before this returns, so
        // the kind can be read from the local reader straight afterwards.
        media.receiveDispatcher(&reader);
    } catch (VtMediaLibException const&) {
        // Only the library's own exception means an unlisted kind; other exceptions, such as a
        // failed allocation, pass on to the caller.
        return MediaKind::Other;
    }
    return reader.kind;
}

// Independent of isAudio: a clip type that has both bases answers true to both questions, so
// neither may be read as the opposite of the other.
bool isVisual(Media const& media) {
    return crossCast<VisualMedia const>(&media) != nullptr;
}
bool isAudio(Media const& media) {
    return crossCast<AudioMedia const>(&media) != nullptr;
}

Range<long long> trackRange(Media const& media) {
    return media.trackRange();
}
Range<long long> trackRangeWithMove(Media const& media, long long offset) {
    return media.trackRangeWithMove(offset);
}
Range<long long> trackRangeWithTrimStart(Media const& media, long long offset) {
    return media.trackRangeWithTrimStart(offset);
}
Range<long long> trackRangeWithTrimEnd(Media const& media, long long offset) {
    return media.trackRangeWithTrimEnd(offset);
}
Range<long long> trackRangeWithStretch(Media const& media, double factor) {
    return media.trackRangeWithStretch(factor);
}
Range<long long> trackRangeWithRationalStretch(Media const& media, SafeRational factor) {
    return media.trackRangeWithRationalStretch(factor);
}

void setTrackStart(Media& media, long long start) {
    media.setTrackStart(start);
}
void trimStart(Media& media, long long offset) {
    media.trimStart(offset);
}
void trimEnd(Media& media, long long offset) {
    media.trimEnd(offset);
}

void setParentTrack(Media& media, std::weak_ptr<Track> track) {
    media.setParentTrack(std::move(track));
}

// Every clip kind is a link of the time chain; a clip that is not has no
// time of its own to convert.
void setTimeConverterParent(Media& media, EffectTimeConverter* parent) {
    if (auto* converter = crossCast<EffectTimeConverter>(&media))
        converter->setTimeConverterParent(parent);
}

// A clip without the TrackClip base counts as an instance of no source, so the answer is false
// rather than an error.
bool isInstanceOf(Media const& media, std::shared_ptr<Source const> const& source) {
    auto const* clip = crossCast<TrackClip const>(&media);
    return clip && clip->isInstanceOf(source);
}

std::shared_ptr<Media> sharedCopy(Media const& media) {
    auto const* faces = dynamic_cast<MediaFaces const*>(&media);
    if (!faces)
        throw TypeException("media kind can't be copied");
    // Holds the raw clone until its type is known, so that the throw below deletes it instead of
    // leaking it.
    std::unique_ptr<Cloneable> raw(faces->clone());
    auto* copy = dynamic_cast<MediaFaces*>(raw.get());
    if (!copy)
        throw TypeException("media kind can't be copied");
    // Ownership must leave the unique_ptr before adoptCopy puts the same object under a shared
    // pointer, or it would be deleted twice.
    raw.release();
    std::shared_ptr<Media> const result = copy->adoptCopy();
    // Comes after the adoption because the finishing step takes a shared pointer to the copy. It
    // is called on the source clip, which passes the finished parts on to the copy.
    faces->setupSharedClone(result);
    return result;
}

void toXML(Media const& media, XMLOptions& options, int indent) {
    // A clip that is not XMLable writes nothing and raises no error.
    if (auto const* xml = dynamic_cast<XMLable const*>(&media))
        xml->toXML(options, indent, std::string());
}

} // namespace VtMediaLib::TrackMediaOps
