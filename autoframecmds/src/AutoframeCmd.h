// Applies automatic zoom and pan to one screen-recording clip as one undoable edit: its four
// source crops are cleared, the engine is asked once for the rectangles to show, and each rectangle
// becomes crop keyframes that hold the previous view until one fade length before the rectangle's
// time and arrive at the new view at that time. Every change is a recorded step, so undo and redo
// replay the steps and never ask the engine again. Held by shared pointer in the project's history;
// runs on the editing thread inside the project's transaction, engine call included.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VtMediaLib {
class VisualMedia;
}

namespace AutoframeNS {

class Autoframe;

class AutoframeCmd : public VtMediaLib::MultiCommand {
public:
    // The fade duration is in ticks of the recording's time: the engine's and every crop move's length.
    static std::shared_ptr<AutoframeCmd> create(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                                                std::shared_ptr<Autoframe> engine, std::int64_t fadeDuration);
    static std::shared_ptr<AutoframeCmd> create(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                                                std::shared_ptr<Autoframe> engine);

    AutoframeCmd(std::shared_ptr<VtMediaLib::VisualMedia const> clip, std::shared_ptr<Autoframe> engine,
                 std::int64_t fadeDuration);
    ~AutoframeCmd() override;

    std::string description() const override;
    // Refers to the same clip and shares the recorded steps; it holds no engine, so it can only be
    // undone and redone (executing it throws VtMediaLibException).
    AutoframeCmd* clone() const override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    AutoframeCmd(AutoframeCmd const& other);
    // Moves crop entry `index` from the value it holds before `time - fade` to `value` at `time`.
    void changeCrop(int index, std::int64_t time, double value);
    void setKeyFrame(int index, std::int64_t time, double value);

    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<Autoframe> m_engine;
    std::int64_t m_fadeDuration;
};

} // namespace AutoframeNS
