// The clip operations a track relies on to place, edit, copy, classify and
// write its clips. Every clip kind that can lie on a track offers them; the
// track reaches them only through TrackMediaOps. Owned like every clip by its
// track; called on the editing thread (edits) or by readers (queries).
#pragma once

#include <memory>

#include "datatypes/Range.h"
#include "datatypes/SafeRational.h"
#include "timeline/MediaKind.h"

namespace VtMediaLib {

class EffectTimeConverter;
class Media;
class Source;
class Track;
class XMLOptions;

class TrackClip {
public:
    virtual ~TrackClip() = default;

    virtual MediaKind mediaKind() const = 0;
    virtual bool isVisualMedia() const = 0;
    virtual bool isAudioMedia() const = 0;

    virtual Range<long long> trackRange() const = 0;
    virtual Range<long long> trackRangeWithMove(long long offset) const = 0;
    virtual Range<long long> trackRangeWithTrimStart(long long offset) const = 0;
    virtual Range<long long> trackRangeWithTrimEnd(long long offset) const = 0;
    virtual Range<long long> trackRangeWithRationalStretch(SafeRational factor) const = 0;

    virtual void setTrackStart(long long start) = 0;
    virtual void move(long long offset) = 0;
    virtual void trimStart(long long offset) = 0;
    virtual void trimEnd(long long offset) = 0;
    virtual SafeRational rationalStretch(SafeRational factor) = 0;

    virtual void setParentTrack(std::weak_ptr<Track> track) = 0;
    virtual void setTrackTimeConverterParent(EffectTimeConverter* parent) = 0;

    virtual bool isInstanceOf(std::shared_ptr<Source const> const& source) const = 0;
    // A copy held by a shared pointer, with the clip's own set-up done.
    virtual std::shared_ptr<Media> sharedCopy() const = 0;
    virtual void writeXML(XMLOptions& options, int indent) const = 0;
};

} // namespace VtMediaLib
