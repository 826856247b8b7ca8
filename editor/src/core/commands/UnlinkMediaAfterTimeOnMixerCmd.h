// Takes apart the links of every clip of a mixer that starts at or after a time, writing them into a
// link record so that a RelinkMediaCmd can make them again. Stands outside the editor's namespace.
// Holds the record by reference and fills it during its first execution only; undo and redo replay
// its unlink steps. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MediaLinkRecord.h"

#include <memory>

namespace VtMediaLib {
class Mixer;
class Track;
} // namespace VtMediaLib

class UnlinkMediaAfterTimeOnMixerCmd : public VtEditor::EditorMultiCommand {
public:
    UnlinkMediaAfterTimeOnMixerCmd(long long time, std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                   VtEditor::MediaLinkRecord& record);

    static std::shared_ptr<UnlinkMediaAfterTimeOnMixerCmd>
    create(long long time, std::shared_ptr<VtMediaLib::Mixer const> mixer, VtEditor::MediaLinkRecord& record);

    // The clips of the track starting at or after the time, in start order: each loses all its
    // links, those with earlier clips included.
    void unlinkMediaAfterTimeOnTrack(std::shared_ptr<VtMediaLib::Track const> const& track);

    UnlinkMediaAfterTimeOnMixerCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    long long m_time;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    VtEditor::MediaLinkRecord& m_record;
};
