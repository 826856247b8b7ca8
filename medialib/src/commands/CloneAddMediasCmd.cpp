#include "medialib/commands/CloneAddMediasCmd.h"

#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CloneCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace VtMediaLib {

CloneAddMediasCmd::CloneAddMediasCmd(long long time) : m_time(time) {}

CloneAddMediasCmd::CloneAddMediasCmd(CloneAddMediasCmd const& other)
    : MultiCommand(), m_mappings(other.m_mappings), m_cloneMap(other.m_cloneMap), m_time(other.m_time) {}

std::shared_ptr<CloneAddMediasCmd> CloneAddMediasCmd::create(long long time) {
    return std::make_shared<CloneAddMediasCmd>(time);
}

std::string CloneAddMediasCmd::description() const {
    return std::string();
}

CloneAddMediasCmd* CloneAddMediasCmd::clone() const {
    return new CloneAddMediasCmd(*this);
}

void CloneAddMediasCmd::addMapping(std::shared_ptr<Track const> const& track,
                                   std::shared_ptr<Media const> const& media) {
    MediaSet& medias = m_mappings[track];
    auto const range = media->trackRange();
    for (auto const& mapped : medias) {
        if (range.intersects(mapped->trackRange()))
            throw CollisionException(media);
    }
    medias.insert(media);
}

void CloneAddMediasCmd::addCloneEditor(std::shared_ptr<CloneEditor> editor) {
    m_cloneEditors.push_back(std::move(editor));
}

std::shared_ptr<Track const> CloneAddMediasCmd::mappedTrack(std::shared_ptr<Media const> const& media) const {
    for (auto const& [track, medias] : m_mappings) {
        if (medias.count(media) != 0)
            return track;
    }
    return nullptr;
}

void CloneAddMediasCmd::mappedTracks(std::set<std::shared_ptr<Track const>>* tracks) const {
    for (auto const& mapping : m_mappings)
        tracks->insert(mapping.first);
}

std::shared_ptr<std::list<std::shared_ptr<Media>>> CloneAddMediasCmd::clones() const {
    auto result = std::make_shared<std::list<std::shared_ptr<Media>>>();
    for (auto const& entry : m_cloneMap)
        result->push_back(entry.second);
    return result;
}

long long CloneAddMediasCmd::additionLength() const {
    long long length = 0;
    for (auto const& mapping : m_mappings) {
        for (auto const& media : mapping.second)
            length = std::max(length, media->trackRange().end() - m_time);
    }
    return length;
}

std::shared_ptr<Media const> CloneAddMediasCmd::findFirstInMappings() const {
    std::shared_ptr<Media const> first;
    long long firstStart = std::numeric_limits<long long>::max();
    for (auto const& mapping : m_mappings) {
        for (auto const& media : mapping.second) {
            long long const start = media->trackRange().start();
            if (start < firstStart) {
                firstStart = start;
                first = media;
            }
        }
    }
    return first;
}

void CloneAddMediasCmd::executeCommands(CommandHandler const*) {
    auto const first = findFirstInMappings();
    if (!first)
        return;
    long long const firstStart = first->trackRange().start();
    for (auto const& [track, medias] : m_mappings) {
        for (auto const& media : medias) {
            long long const start = media->trackRange().start() + m_time - firstStart;
            auto const cloneStep = CloneCmd<Media>::create(media);
            execute(cloneStep);
            auto const& copy = cloneStep->getClone();
            for (auto const& editor : m_cloneEditors)
                editor->editClone(copy);
            m_cloneMap[media] = copy;
            execute(AddMediaCmd::create(track, copy, start));
        }
    }
}

void CloneAddMediasCmd::xmlName(XMLOptions& options) const {
    options << "CloneAddMediasCmd";
}

void CloneAddMediasCmd::xmlAttributes(XMLOptions&) const {}

void CloneAddMediasCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
