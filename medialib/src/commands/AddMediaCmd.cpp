#include "medialib/commands/AddMediaCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

AddMediaCmd::AddMediaCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                         long long time)
    : m_track(std::move(track)), m_media(std::move(media)), m_time(time) {}

AddMediaCmd::AddMediaCmd(AddMediaCmd const& other) : Command(other) {}

std::shared_ptr<AddMediaCmd> AddMediaCmd::create(std::shared_ptr<Track const> track,
                                                 std::shared_ptr<Media const> media, long long time) {
    return std::make_shared<AddMediaCmd>(std::move(track), std::move(media), time);
}

std::string AddMediaCmd::description() const {
    return std::string();
}

AddMediaCmd* AddMediaCmd::clone() const {
    return new AddMediaCmd(*this);
}

bool AddMediaCmd::execute(CommandHandler* handler) {
    m_oldTrackStart = m_media->trackRange().start();
    handler->addMedia(m_track, m_media, m_time);
    return true;
}

bool AddMediaCmd::unexecute(CommandHandler* handler) {
    handler->removeMedia(m_track, m_media, m_oldTrackStart);
    return true;
}

void AddMediaCmd::xmlName(XMLOptions& options) const {
    options << "AddMediaCmd";
}

void AddMediaCmd::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" media=\""
            << static_cast<void const*>(m_media.get()) << "\" time=\"" << m_time << '"';
}

void AddMediaCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
