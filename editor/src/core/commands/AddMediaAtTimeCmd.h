// Puts a clip that lies on no track onto a mixer at a tick: on the first track, from a given index
// upwards, that is free over the clip's length, or on a new track added on top when none is. The
// scripting interface adds clips with it. Held by shared pointer; main thread, inside the project's
// command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Mixer;
} // namespace VtMediaLib

namespace VtEditor {

class AddMediaAtTimeCmd : public EditorMultiCommand {
public:
    // A start index past the tracks fails with the model's IndexException after adding a track on
    // top, which is undone again; a negative one fails before anything changes.
    AddMediaAtTimeCmd(std::shared_ptr<VtMediaLib::Media const> media,
                      std::shared_ptr<VtMediaLib::Mixer const> mixer, int startTrackIndex, long long time);
    static std::shared_ptr<AddMediaAtTimeCmd> create(std::shared_ptr<VtMediaLib::Media const> media,
                                                     std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                     int startTrackIndex, long long time);

    AddMediaAtTimeCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    int m_startTrackIndex;
    long long m_time;
};

} // namespace VtEditor
