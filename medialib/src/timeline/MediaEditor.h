// The double-precision twin of RationalMediaEditor, handed out by a clip's mediaEditor() for
// callers that work in doubles. Owned by its clip; no lock and no time values of its own.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/VtObject.h"

namespace VtMediaLib {

class Media;

class MediaEditor : public VtObject {
public:
    using TrackRange = Range<long long>;
    using MediaRange = Range<double>;

    explicit MediaEditor(Media* media) : media(media) {}
    MediaEditor(MediaEditor const&) = delete;
    MediaEditor& operator=(MediaEditor const&) = delete;
    ~MediaEditor() override = default;

    virtual void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    virtual void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    virtual bool validTrimStart(long long offset, TrackRange const& trackRange,
                                MediaRange const& mediaRange) const = 0;
    virtual void trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) = 0;
    virtual bool validTrimEnd(long long offset, TrackRange const& trackRange,
                              MediaRange const& mediaRange) const = 0;
    // ValueException<double> "invalid duration after media stretch (<=0)"; answers the new scalar.
    virtual double stretch(double factor, TrackRange& trackRange, MediaRange& mediaRange, double& scalar);
    virtual long long trimEndLimit(TrackRange const& trackRange, MediaRange const& mediaRange, double scalar,
                                   double maxMediaEnd) const = 0;
    virtual long long trimStartLimit(TrackRange const& trackRange, MediaRange const& mediaRange,
                                     double scalar, double minMediaStart) const = 0;

    bool almostNumber(double a, double b, double tolerance) const;
    double roundIfClose(double target, double value, double tolerance) const;
    double stretchOffset(long long trackDuration, double mediaDuration, double scalar) const;
    bool validMediaStartWithTrimOffset(long long offset) const;
    bool validMediaDurationWithTrimOffset(long long offset) const;

    static constexpr double tolerance = 1e-8;

protected:
    Media* const media;
};

} // namespace VtMediaLib
