// Takes a clip off its track together with every clip linked with it; undo puts them all back where
// they lay, the linked clips first. Used as RemoveMediaCmd<Media>. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"
#include "medialib/project/CommandHandler.h"

#include <memory>

namespace VtMediaLib {

class Media;
class Track;

template <class T> class RemoveMediaCmd : public Command, public ChangedMediasTeller {
public:
    using RemovedMedia = CommandHandler::RemovedMedia;

    // The track must not be empty; the clips leave the tracks they actually lie on.
    RemoveMediaCmd(std::shared_ptr<Track const> track, std::shared_ptr<T const> media);
    // A copy holds nothing of the original but its class.
    RemoveMediaCmd(RemoveMediaCmd const& other);

    static std::shared_ptr<RemoveMediaCmd> create(std::shared_ptr<Track const> track,
                                                  std::shared_ptr<T const> media);

    std::string description() const override;
    RemoveMediaCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    // The clips taken off: nothing else changes.
    bool addChangedMedias(ChangedMediasTeller::MediaList& clips) const override;

    // What the last execution took off, each clip with its track, in the order of removal.
    std::shared_ptr<RemovedMedia> const& removedMedias() const { return m_removedMedias; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<T const> m_mediaToRemove;
    std::shared_ptr<RemovedMedia> m_removedMedias;
};

extern template class RemoveMediaCmd<Media>;

} // namespace VtMediaLib
