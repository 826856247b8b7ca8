#include "timeline/TrackMediaOps.h"

#include "exceptions/TypeException.h"
#include "timeline/Media.h"
#include "timeline/TrackClip.h"

namespace VtMediaLib::TrackMediaOps {

namespace {

TrackClip const& clip(Media const& media)
{
    auto const* face = dynamic_cast<TrackClip const*>(&media);
    if (!face)
        throw TypeException("clip kind can't be placed on a track");
    return *face;
}

TrackClip& clip(Media& media)
{
    auto* face = dynamic_cast<TrackClip*>(&media);
    if (!face)
        throw TypeException("clip kind can't be placed on a track");
    return *face;
}

} // namespace

MediaKind kind(Media const& media) { return clip(media).mediaKind(); }
bool isVisual(Media const& media) { return clip(media).isVisualMedia(); }
bool isAudio(Media const& media) { return clip(media).isAudioMedia(); }

Range<long long> trackRange(Media const& media) { return clip(media).trackRange(); }
Range<long long> trackRangeWithMove(Media const& media, long long offset)
{
    return clip(media).trackRangeWithMove(offset);
}
Range<long long> trackRangeWithTrimStart(Media const& media, long long offset)
{
    return clip(media).trackRangeWithTrimStart(offset);
}
Range<long long> trackRangeWithTrimEnd(Media const& media, long long offset)
{
    return clip(media).trackRangeWithTrimEnd(offset);
}
Range<long long> trackRangeWithRationalStretch(Media const& media, SafeRational factor)
{
    return clip(media).trackRangeWithRationalStretch(factor);
}

void setTrackStart(Media& media, long long start) { clip(media).setTrackStart(start); }
void move(Media& media, long long offset) { clip(media).move(offset); }
void trimStart(Media& media, long long offset) { clip(media).trimStart(offset); }
void trimEnd(Media& media, long long offset) { clip(media).trimEnd(offset); }
SafeRational rationalStretch(Media& media, SafeRational factor) { return clip(media).rationalStretch(factor); }

void setParentTrack(Media& media, std::weak_ptr<Track> track) { clip(media).setParentTrack(std::move(track)); }
void setTimeConverterParent(Media& media, EffectTimeConverter* parent)
{
    clip(media).setTrackTimeConverterParent(parent);
}

bool isInstanceOf(Media const& media, std::shared_ptr<Source const> const& source)
{
    return clip(media).isInstanceOf(source);
}
std::shared_ptr<Media> sharedCopy(Media const& media) { return clip(media).sharedCopy(); }
void toXML(Media const& media, XMLOptions& options, int indent) { clip(media).writeXML(options, indent); }

} // namespace VtMediaLib::TrackMediaOps
