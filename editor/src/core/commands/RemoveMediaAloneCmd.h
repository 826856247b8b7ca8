// Takes one clip off its track and leaves the clips linked with it where they are: the editor's
// commands that move a clip to another track, or off the timeline for good, take it off this way, so
// that its partners stay on theirs. The clip keeps its links and its range; undo puts it back at the
// start it had. A step of the editor's compound commands; runs on the main thread inside the
// project's command execution.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class RemoveMediaAloneCmd : public VtMediaLib::Command {
public:
    // The clip must lie on the track.
    RemoveMediaAloneCmd(std::shared_ptr<VtMediaLib::Track const> track,
                        std::shared_ptr<VtMediaLib::Media const> media);

    static std::shared_ptr<RemoveMediaAloneCmd> create(std::shared_ptr<VtMediaLib::Track const> track,
                                                       std::shared_ptr<VtMediaLib::Media const> media);

    std::string description() const override;
    RemoveMediaAloneCmd* clone() const override;

    bool execute(VtMediaLib::CommandHandler* handler) override;
    bool unexecute(VtMediaLib::CommandHandler* handler) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<VtMediaLib::Track const> m_track;
    std::shared_ptr<VtMediaLib::Media const> m_media;
    // The clip's start when it was taken off, where undo puts it back.
    long long m_start = 0;
};

} // namespace VtEditor
