// The one place through which tracks and mixers use a clip: its range on the
// track, its edits, its parent links, its kind, its copy and its element.
// Stateless; callers hold the project lock as each operation needs.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/MediaKind.h"

#include <memory>

namespace VtMediaLib {

class EffectTimeConverter;
class Media;
class Source;
class Track;
class XMLOptions;

namespace TrackMediaOps {

MediaKind kind(Media const& media);
bool isVisual(Media const& media);
bool isAudio(Media const& media);

Range<long long> trackRange(Media const& media);
Range<long long> trackRangeWithMove(Media const& media, long long offset);
Range<long long> trackRangeWithTrimStart(Media const& media, long long offset);
Range<long long> trackRangeWithTrimEnd(Media const& media, long long offset);
Range<long long> trackRangeWithStretch(Media const& media, double factor);
Range<long long> trackRangeWithRationalStretch(Media const& media, SafeRational factor);

void setTrackStart(Media& media, long long start);
void trimStart(Media& media, long long offset);
void trimEnd(Media& media, long long offset);

void setParentTrack(Media& media, std::weak_ptr<Track> track);
void setTimeConverterParent(Media& media, EffectTimeConverter* parent);

bool isInstanceOf(Media const& media, std::shared_ptr<Source const> const& source);
// The one way to copy a clip: a copy of its own kind, on no track and with no links, owned so
// that it can hand out shared pointers to itself, and finished by the clip (effect parents, edge
// modifications, decorators). Every command and container that copies clips goes through here.
// A Media that is no clip kind is refused with TypeException.
std::shared_ptr<Media> sharedCopy(Media const& media);
void toXML(Media const& media, XMLOptions& options, int indent);

} // namespace TrackMediaOps
} // namespace VtMediaLib
