// Splits a joined clip (its video and its audio moving as one) into its two parts: the video stays on
// the clip's track, the audio goes onto the track above it, both at the clip's start, and whatever
// lies there in the way is pushed one track further up. The parts take over the clip's animations,
// its audio effects (moved to the audio part), its name (the audio part's) and its clip-speed flag.
// The selection's separating operation runs it for each selected joined clip. Held by shared pointer
// in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class AudioMedia;
class Mixer;
class UnifiedMedia;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class SeparateVideoAudioCmd : public EditorZuMultiCommand {
public:
    // The clip lies on a track of the mixer.
    SeparateVideoAudioCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                          std::shared_ptr<VtMediaLib::UnifiedMedia const> media);

    static std::shared_ptr<SeparateVideoAudioCmd>
    create(std::shared_ptr<VtMediaLib::Mixer const> mixer,
           std::shared_ptr<VtMediaLib::UnifiedMedia const> media);

    virtual SeparateVideoAudioCmd* clone() const;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

    // Puts the visual part on track `index` and the audio part on the track above, both at `start`,
    // and gives the audio part the name.
    void addInternalMedia(int index, long long start, std::string const& name,
                          std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                          std::shared_ptr<VtMediaLib::VisualMedia const> const& visual);

private:
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    std::shared_ptr<VtMediaLib::UnifiedMedia const> m_media;
};

} // namespace VtEditor
