// The user's handle on the edge modifications a clip carries at its start (left) or end (right) in
// one group. It holds only the clip and the group: whether it exists and how long it is are read
// from the clip every time. Handed out by EdgeTransitionBin; used on the editing thread.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/VtObject.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Command;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {

class EdgeTransition : public VtMediaLib::VtObject {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    ~EdgeTransition() override = default;

    // The command that takes this side's edge modifications of the group off the clip.
    virtual std::shared_ptr<VtMediaLib::Command> removeCmd() const = 0;
    // The command that sets the side's length to `lengthTicks`; it moves by the difference to the
    // current length cut to whole ticks, so a fractional part of the current length stays.
    virtual std::shared_ptr<VtMediaLib::Command> commandToSetDuration(long long lengthTicks) const = 0;
    // In ticks.
    virtual VtMediaLib::SafeRational duration() const = 0;

    MediaPtr media() const { return m_clip; }
    std::string groupName() const { return m_group; }

protected:
    EdgeTransition(MediaPtr clip, std::string group) : m_clip(std::move(clip)), m_group(std::move(group)) {}

private:
    MediaPtr m_clip;
    std::string m_group;
};

class LeftEdgeTransition : public EdgeTransition {
public:
    LeftEdgeTransition(MediaPtr clip, std::string group)
        : EdgeTransition(std::move(clip), std::move(group)) {}

    std::shared_ptr<VtMediaLib::Command> removeCmd() const override;
    std::shared_ptr<VtMediaLib::Command> commandToSetDuration(long long lengthTicks) const override;
    VtMediaLib::SafeRational duration() const override;
};

class RightEdgeTransition : public EdgeTransition {
public:
    RightEdgeTransition(MediaPtr clip, std::string group)
        : EdgeTransition(std::move(clip), std::move(group)) {}

    std::shared_ptr<VtMediaLib::Command> removeCmd() const override;
    std::shared_ptr<VtMediaLib::Command> commandToSetDuration(long long lengthTicks) const override;
    VtMediaLib::SafeRational duration() const override;
};

} // namespace ZuMediaLib
