// Takes one clip off its track and leaves the clips linked with it where they are, so that a command
// which moves the clip to another track with an AddMediaCmd after it keeps its partners (the model's
// removal takes the whole link group off). The clip keeps its links and its range; undo puts it back
// at the start it had. Held by shared pointer as a step of a compound editor command; runs on the
// executing thread inside the project's command execution.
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
    // The clip leaves the track it lies on when the command runs; a clip on no track makes the
    // model's exception.
    explicit RemoveMediaAloneCmd(std::shared_ptr<VtMediaLib::Media const> media);

    static std::shared_ptr<RemoveMediaAloneCmd> create(std::shared_ptr<VtMediaLib::Media const> media);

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
    long long m_start = 0;
};

} // namespace VtEditor
