/*
 * Gives still images their time mapping and their editing state, both resting on one value, the
 * start-trim sum. The rational editor holds a pointer to that sum, the conversions between clip
 * and parameter time read it, and state() hands it out in a snapshot.
 */
#include "medialib/timeline/ImageMedia.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/StaticMediaState.h"

namespace VtMediaLib {

// The editor receives the sum's address before the sum is constructed, as member order dictates,
// so its constructor must not read the value.
ImageMedia::ImageMedia(long long mediaStart, long long duration, double minMediaStart, double maxMediaEnd,
                       std::weak_ptr<ThreadSafe const> const& lock)
    : VisualMediaImpl(Range<long long>(mediaStart, 1), minMediaStart, maxMediaEnd, lock),
      m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this, &m_trimStartSum)), m_trimStartSum(0) {
    // The clip is not shared yet: nobody may hear of its setting up.
    Subject::NotifyDisabler const quiet = subject().disableNotifies();
    // The base starts with one tick, and a negative trim lengthens the clip: a duration of 100
    // gives trimEnd(-99).
    trimEnd(1 - duration);
}

// Fresh editors are needed because they point at their clip and its sum; the source's would edit
// the source.
ImageMedia::ImageMedia(ImageMedia const& other)
    : Media(other), VisualMediaImpl(other), m_editor(std::make_unique<StaticEditor>(this)),
      m_rationalEditor(std::make_unique<RationalStaticEditor>(this, &m_trimStartSum)),
      m_trimStartSum(other.m_trimStartSum) {}

int ImageMedia::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return VisualMediaImpl::numParameters();
}

int ImageMedia::numAttributes() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return VisualMediaImpl::numAttributes();
}

std::shared_ptr<MediaState> ImageMedia::state() const {
    return std::make_shared<StaticMediaState>(this, m_trimStartSum);
}

// The state is first built from this clip, then its ranges and scalar are overwritten with the
// defaults.
std::shared_ptr<MediaState> ImageMedia::defaultState() const {
    auto result = std::make_shared<StaticMediaState>(this, RationalTime(0));
    result->trackRange = Range<long long>(0, 1);
    result->mediaRange = Range<SafeRational>(SafeRational(0), SafeRational(1));
    result->scalar = SafeRational(1);
    return result;
}

void ImageMedia::xmlName(XMLOptions& options) const {
    options.outStream() << "ImageMedia";
}

void ImageMedia::xmlOfParameters(XMLOptions& options, int indent) const {
    VisualMediaImpl::xmlOfParameters(options, indent);
}

// The parameter is ignored: one mapping serves all. With sum 10 and scalar 2, t = 6 gives 10 + 6 /
// 2 = 13. The scalar must not be zero.
RationalTime ImageMedia::toParameterTime(ParameterPtr, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_trimStartSum + RationalTime(t / rationalScalar());
}

// The exact inverse: (13 - 10) * 2 gives 6 again.
SafeRational ImageMedia::fromParameterTime(ParameterPtr, RationalTime t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return (t - m_trimStartSum).asRational() * rationalScalar();
}

// Converting to double can round; rationalTrimStartSum keeps the exact value.
double ImageMedia::trimStartSum() const {
    return m_trimStartSum.asDouble();
}

RationalTime ImageMedia::rationalTrimStartSum() const {
    return m_trimStartSum;
}

} // namespace VtMediaLib
