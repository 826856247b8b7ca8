// The exact editor of a clip's timing: decides whether a trim is allowed, how far it may go, and
// how track range, media range and scalar change on a move, trim, stretch or restore. Owned by its
// clip for the clip's whole life; keeps no time values (the clip passes its own fields by
// reference) and no lock: it runs inside the caller's hold of the project lock.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/VtObject.h"

#include <memory>

namespace VtMediaLib {

class Media;
class MediaState;

class RationalMediaEditor : public VtObject {
public:
    using TrackRange = Range<long long>;
    using MediaRange = Range<SafeRational>;

    explicit RationalMediaEditor(Media* media) : media(media) {}
    RationalMediaEditor(RationalMediaEditor const&) = delete;
    RationalMediaEditor& operator=(RationalMediaEditor const&) = delete;
    ~RationalMediaEditor() override = default;

    virtual void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    virtual void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    // The validity tests read the clip's current values; the ranges passed are not consulted.
    virtual bool validTrimStart(long long offset, TrackRange const& trackRange,
                                MediaRange const& mediaRange) const = 0;
    virtual void trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    virtual bool validTrimEnd(long long offset, TrackRange const& trackRange,
                              MediaRange const& mediaRange) const = 0;
    // Sets the scalar to the clip's findRationalScalar of the factor and the track duration to
    // match; ValueException<double> "invalid duration after media stretch (<=0)" when no tick would
    // be left. Answers the new scalar.
    virtual SafeRational stretch(SafeRational factor, TrackRange& trackRange, MediaRange& mediaRange,
                                 SafeRational& scalar);
    // The most negative offset the trim may be given; -2^63 means no limit.
    virtual long long trimEndLimit(TrackRange const& trackRange, MediaRange const& mediaRange,
                                   SafeRational scalar, SafeRational maxMediaEnd) const = 0;
    virtual long long trimStartLimit(TrackRange const& trackRange, MediaRange const& mediaRange,
                                     SafeRational scalar, SafeRational minMediaStart) const = 0;
    virtual void restoreState(TrackRange& trackRange, MediaRange& mediaRange, SafeRational& scalar,
                              SafeRational minMediaStart, SafeRational maxMediaEnd,
                              std::shared_ptr<MediaState const> const& state) = 0;

    // |a - b| < tolerance, strictly.
    bool almostNumber(SafeRational a, SafeRational b, SafeRational tolerance) const;
    // target when value lies strictly closer than tolerance to it, else value.
    SafeRational roundIfClose(SafeRational target, SafeRational value, SafeRational tolerance) const;
    // The media time a trim to the given track duration takes away: mediaDuration - trackDuration / scalar.
    SafeRational stretchOffset(long long trackDuration, SafeRational mediaDuration,
                               SafeRational scalar) const;
    // The tests of a trim by the offset against the clip's current timing and bounds.
    bool validMediaStartWithTrimOffset(long long offset) const;
    bool validMediaDurationWithTrimOffset(long long offset) const;

    // Values this close to a bound are taken as the bound: 1/100000000.
    static SafeRational const tolerance;

protected:
    Media* const media;
};

} // namespace VtMediaLib
