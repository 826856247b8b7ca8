#include "clipbin/Source.h"

#include "exceptions/VtMediaLibException.h"
#include "timeline/Media.h"
#include "timeline/Timeline.h"

namespace VtMediaLib {

// Bodies follow once the file-backed clips exist; the declarations are what others build on.
namespace {
[[noreturn]] void notYet()
{
    throw VtMediaLibException("Source: not implemented yet");
}
} // namespace

std::shared_ptr<Source> Source::create(std::shared_ptr<ProjectEditRate const> const&,
                                       std::weak_ptr<ThreadSafe const> const&,
                                       std::shared_ptr<MediaFileStats> const&)
{
    notYet();
}

std::shared_ptr<Source> Source::create(std::shared_ptr<ProjectEditRate const> const&,
                                       std::weak_ptr<ThreadSafe const> const&, std::string const&)
{
    notYet();
}

Source::~Source() = default;

std::shared_ptr<Timeline> Source::timeline() { return m_timeline; }
std::shared_ptr<Timeline const> Source::timeline() const { return safeAccessor(m_timeline); }
bool Source::isOnline() const { return m_online; }
Range<long long> const& Source::timeRange() const { return m_timeRange; }
MediaFileStats const* Source::mediaFileStats() const { return safeAccessor(m_stats).get(); }
Rect<float> Source::trackRect(unsigned track) const
{
    Rect<int> const r = m_stats->trackRect(track);
    return Rect<float>(static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                       static_cast<float>(r.height()));
}
std::shared_ptr<Media const> Source::mediaForTrackNumber(unsigned track) const
{
    auto const found = m_mediaByTrack.find(track);
    return found == m_mediaByTrack.end() ? nullptr : found->second;
}
void Source::changeFile(std::string const&) { notYet(); }
void Source::renameFile(std::string const&) { notYet(); }
void Source::bringOnline() { notYet(); }
void Source::dropOffline()
{
    m_online = false;
    notify();
}
std::string Source::description() const { return "Source"; }
std::weak_ptr<ThreadSafe const> Source::projectMutex() const { return m_projectMutex; }
void Source::generateMetaDataMap() const { m_metaData = std::make_unique<MetaDataMap>(); }
SubProject::MetaDataMap* Source::metaDataPtr() const { return m_metaData.get(); }
void Source::xmlName(XMLOptions&) const { notYet(); }
void Source::xmlAttributes(XMLOptions&) const { notYet(); }
void Source::xmlBody(XMLOptions&, int) const { notYet(); }

} // namespace VtMediaLib
