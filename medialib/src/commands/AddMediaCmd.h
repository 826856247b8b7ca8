// Puts one clip on one track at a given tick; undo takes it off again and gives it back the start it
// had. Held by shared pointer in a history; runs on the executing thread inside the project's
// write lock, changing the model only through the CommandHandler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class Media;
class Track;

class AddMediaCmd : public Command {
public:
    AddMediaCmd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media, long long time);
    // A copy holds nothing of the original but its class.
    AddMediaCmd(AddMediaCmd const& other);

    static std::shared_ptr<AddMediaCmd> create(std::shared_ptr<Track const> track,
                                               std::shared_ptr<Media const> media, long long time);

    std::string description() const override;
    AddMediaCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    std::shared_ptr<Track const> const& track() const { return m_track; }
    std::shared_ptr<Media const> const& media() const { return m_media; }
    long long time() const { return m_time; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<Media const> m_media;
    long long m_time = 0;
    // The clip's start just before the last execution, given back by undo.
    long long m_oldTrackStart = 0;
};

} // namespace VtMediaLib
