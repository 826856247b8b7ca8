#include "timeline/TrackMediaOps.h"

#include "attributes/DecoratedCloneable.h"
#include "datatypes/XMLable.h"
#include "effects/EffectTimeConverter.h"
#include "exceptions/TypeException.h"
#include "timeline/AudioMedia.h"
#include "timeline/Media.h"
#include "timeline/AudioMediaImpl.h"
#include "timeline/MediaImpl.h"
#include "timeline/TrackClip.h"
#include "timeline/VisualMedia.h"

namespace VtMediaLib::TrackMediaOps {

MediaKind kind(Media const& media)
{
    auto const* clip = dynamic_cast<TrackClip const*>(&media);
    return clip ? clip->mediaKind() : MediaKind::Other;
}

bool isVisual(Media const& media) { return dynamic_cast<VisualMedia const*>(&media) != nullptr; }
bool isAudio(Media const& media) { return dynamic_cast<AudioMedia const*>(&media) != nullptr; }

Range<long long> trackRange(Media const& media) { return media.trackRange(); }
Range<long long> trackRangeWithMove(Media const& media, long long offset) { return media.trackRangeWithMove(offset); }
Range<long long> trackRangeWithTrimStart(Media const& media, long long offset)
{
    return media.trackRangeWithTrimStart(offset);
}
Range<long long> trackRangeWithTrimEnd(Media const& media, long long offset)
{
    return media.trackRangeWithTrimEnd(offset);
}
Range<long long> trackRangeWithRationalStretch(Media const& media, SafeRational factor)
{
    return media.trackRangeWithRationalStretch(factor);
}

void setTrackStart(Media& media, long long start) { media.setTrackStart(start); }
void move(Media& media, long long offset) { media.move(offset); }
void trimStart(Media& media, long long offset) { media.trimStart(offset); }
void trimEnd(Media& media, long long offset) { media.trimEnd(offset); }
SafeRational rationalStretch(Media& media, SafeRational factor) { return media.rationalStretch(factor); }

void setParentTrack(Media& media, std::weak_ptr<Track> track) { media.setParentTrack(std::move(track)); }

// Every clip kind is a link of the time chain; a clip that is not has no
// time of its own to convert.
void setTimeConverterParent(Media& media, EffectTimeConverter* parent)
{
    if (auto* converter = dynamic_cast<EffectTimeConverter*>(&media))
        converter->setTimeConverterParent(parent);
}

bool isInstanceOf(Media const& media, std::shared_ptr<Source const> const& source)
{
    auto const* clip = dynamic_cast<TrackClip const*>(&media);
    return clip && clip->isInstanceOf(source);
}

std::shared_ptr<Media> sharedCopy(Media const& media)
{
    auto const* cloneable = dynamic_cast<DecoratedCloneable<Media> const*>(&media);
    if (!cloneable)
        throw TypeException("media kind can't be copied");
    std::unique_ptr<Cloneable> raw(cloneable->clone());
    auto* copy = dynamic_cast<Media*>(raw.get());
    if (!copy)
        throw TypeException("media kind can't be copied");
    raw.release();
    // Owned through the clip's own shared-ownership face, so that the copy
    // can hand out shared pointers to itself.
    std::shared_ptr<Media> result;
    if (auto* impl = dynamic_cast<MediaImpl*>(copy))
        result = std::shared_ptr<MediaImpl>(impl);
    else if (auto* audio = dynamic_cast<AudioMediaImpl*>(copy))
        result = std::shared_ptr<AudioMediaImpl>(audio);
    else
        result.reset(copy);
    cloneable->setupSharedClone(result);
    return result;
}

void toXML(Media const& media, XMLOptions& options, int indent)
{
    if (auto const* xml = dynamic_cast<XMLable const*>(&media))
        xml->toXML(options, indent, std::string());
}

} // namespace VtMediaLib::TrackMediaOps
