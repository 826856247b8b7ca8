/*
 * Equips clips whose picture changes with time with two editors, one plain and one rational, and
 * leaves nearly everything else to VisualMediaImpl. The two counts are forwarded under the read
 * lock.
 */
#include "medialib/timeline/VideoMedia.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

// The editors receive this clip's address before the derived kind is constructed, so their
// constructors must not depend on the kind's overrides.
VideoMedia::VideoMedia(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                       std::weak_ptr<ThreadSafe const> const& lock)
    : VisualMediaImpl(mediaRange, minMediaStart, maxMediaEnd, lock),
      m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {}

VideoMedia::VideoMedia(VideoMedia const& other)
    : Media(other), VisualMediaImpl(other), m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {}

int VideoMedia::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return VisualMediaImpl::numParameters();
}

int VideoMedia::numAttributes() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return VisualMediaImpl::numAttributes();
}

void VideoMedia::xmlName(XMLOptions& options) const {
    options.outStream() << "VideoMedia";
}

void VideoMedia::xmlOfParameters(XMLOptions& options, int indent) const {
    VisualMediaImpl::xmlOfParameters(options, indent);
}

// An empty text serves as the default; VMFile declares the method pure again, which obliges its
// kinds to supply their own.
std::string VideoMedia::description() const {
    return std::string();
}

} // namespace VtMediaLib
