// Holds the first or the last frame of a file-backed visual clip as a still: an image clip of the same
// source track, carrying the clip's transform, crop, opacity, active visual effects and (for a screen
// recording) the recorded data around that frame, placed next to the clip. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {

class AbstractIMFile;
class VisualMedia;

class ExtendFrameCmd : public MultiCommand {
public:
    // `parametricLocation` must be the clip's start or end tick on its track; the sign of `duration`
    // picks the side the image goes to and its absolute value is the image's length in ticks. The
    // execution refuses (before any change) a clip not cut from a source file, a clip on no track
    // and a duration of 0.
    ExtendFrameCmd(std::shared_ptr<VisualMedia const> vmedia, long long parametricLocation,
                   long long duration);
    // The same clip, location and duration, but no image clip and no steps of its own.
    ExtendFrameCmd(ExtendFrameCmd const& other);

    // Checks nothing; the checks come with the execution.
    static std::shared_ptr<ExtendFrameCmd> create(std::shared_ptr<VisualMedia const> vmedia,
                                                  long long parametricLocation, long long duration);

    std::string description() const override;
    ExtendFrameCmd* clone() const override;

    // The image clip made by the first execution (an IMFile or a ScreenIMFile); the same object after
    // undo and redo. Empty before the execution.
    std::shared_ptr<AbstractIMFile> createdImageMedia() const { return m_createdImageMedia; }

    // "ExtendFrame", without attributes or body.
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<AbstractIMFile> m_createdImageMedia;
    std::shared_ptr<VisualMedia const> m_vmedia;
    long long m_parametricLocation = 0;
    long long m_duration = 0;
};

} // namespace VtMediaLib
