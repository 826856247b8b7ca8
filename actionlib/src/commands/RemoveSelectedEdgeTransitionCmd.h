// Taking an edge transition off a clip: the modifications of one group on one edge go, then the
// group's length on that edge is brought to 0, all as steps of one compound model command. The
// selected removal takes every modification of the group on the edge; the dragged removal those of
// the parameters a transition description names. A side strategy makes the model commands, so the
// removal exists once for both edges. Run through the project's execute on the editing thread.
#pragma once

#include "actionlib/TransitionDescription.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/parameters/Parameter.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class EdgeModRemoveCmdGenerator {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<double> const>;

    virtual ~EdgeModRemoveCmdGenerator() = default;
    virtual std::shared_ptr<VtMediaLib::Command>
    removeEdgeModCmd(MediaPtr const& clip, std::string const& group, ParameterPtr const& parameter) const = 0;
    // Changes the edge's length by exactly minus its length now.
    virtual std::shared_ptr<VtMediaLib::Command> trimEdgeModCmd(MediaPtr const& clip,
                                                                std::string const& group) const = 0;
};

class LeftEdgeModRemoveCmdGenerator : public EdgeModRemoveCmdGenerator {
public:
    std::shared_ptr<VtMediaLib::Command> removeEdgeModCmd(MediaPtr const& clip, std::string const& group,
                                                          ParameterPtr const& parameter) const override;
    std::shared_ptr<VtMediaLib::Command> trimEdgeModCmd(MediaPtr const& clip,
                                                        std::string const& group) const override;
};

class RightEdgeModRemoveCmdGenerator : public EdgeModRemoveCmdGenerator {
public:
    std::shared_ptr<VtMediaLib::Command> removeEdgeModCmd(MediaPtr const& clip, std::string const& group,
                                                          ParameterPtr const& parameter) const override;
    std::shared_ptr<VtMediaLib::Command> trimEdgeModCmd(MediaPtr const& clip,
                                                        std::string const& group) const override;
};

class RemoveEdgeTransitionCmd : public VtMediaLib::MultiCommand {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ParameterList = std::list<std::shared_ptr<VtMediaLib::Parameter<double> const>>;

    std::string groupName() const { return m_group; }
    virtual std::shared_ptr<ParameterList> parameters(MediaPtr const& clip) const = 0;

    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

protected:
    RemoveEdgeTransitionCmd(MediaPtr clip, std::string group,
                            std::shared_ptr<EdgeModRemoveCmdGenerator const> generator)
        : m_clip(std::move(clip)), m_group(std::move(group)), m_generator(std::move(generator)) {}
    RemoveEdgeTransitionCmd(RemoveEdgeTransitionCmd const&) = default;

    void executeCommands(VtMediaLib::CommandHandler const* handler) override;
    void removeModifiers(ParameterList const& parameters);

    MediaPtr m_clip;
    std::string m_group;
    std::shared_ptr<EdgeModRemoveCmdGenerator const> m_generator;
};

class RemoveSelectedEdgeTransitionCmd : public RemoveEdgeTransitionCmd {
protected:
    using RemoveEdgeTransitionCmd::RemoveEdgeTransitionCmd;
};

class RemoveSelectedLeftEdgeTransitionCmd : public RemoveSelectedEdgeTransitionCmd {
public:
    RemoveSelectedLeftEdgeTransitionCmd(MediaPtr clip, std::string group);
    static std::shared_ptr<RemoveSelectedLeftEdgeTransitionCmd> create(MediaPtr clip,
                                                                       std::string const& group);
    std::shared_ptr<ParameterList> parameters(MediaPtr const& clip) const override;
    std::string description() const override { return "RemoveSelectedLeftEdgeTransitionCmd"; }
    RemoveSelectedLeftEdgeTransitionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions&) const override {}
};

class RemoveSelectedRightEdgeTransitionCmd : public RemoveSelectedEdgeTransitionCmd {
public:
    RemoveSelectedRightEdgeTransitionCmd(MediaPtr clip, std::string group);
    static std::shared_ptr<RemoveSelectedRightEdgeTransitionCmd> create(MediaPtr clip,
                                                                        std::string const& group);
    std::shared_ptr<ParameterList> parameters(MediaPtr const& clip) const override;
    std::string description() const override { return "RemoveSelectedRightEdgeTransitionCmd"; }
    RemoveSelectedRightEdgeTransitionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions&) const override {}
};

class RemoveDraggedEdgeTransitionCmd : public RemoveEdgeTransitionCmd {
public:
    // The clip's double parameters named by the modifiers, in their order; a name without one gives
    // an empty entry, which the model's removal refuses.
    std::shared_ptr<ParameterList> parameters(MediaPtr const& clip) const override;

protected:
    RemoveDraggedEdgeTransitionCmd(MediaPtr clip, std::string group,
                                   std::shared_ptr<EdgeModRemoveCmdGenerator const> generator,
                                   TransitionDescription const& description)
        : RemoveEdgeTransitionCmd(std::move(clip), std::move(group), std::move(generator)),
          m_modifiers(description.modifierDescriptions()) {}
    RemoveDraggedEdgeTransitionCmd(RemoveDraggedEdgeTransitionCmd const&) = default;

    TransitionDescription::ModifierDescriptions m_modifiers;
};

class RemoveDraggedLeftEdgeTransitionCmd : public RemoveDraggedEdgeTransitionCmd {
public:
    RemoveDraggedLeftEdgeTransitionCmd(MediaPtr clip, std::string group,
                                       TransitionDescription const& description);
    static std::shared_ptr<RemoveDraggedLeftEdgeTransitionCmd>
    create(MediaPtr clip, std::string const& group, TransitionDescription const& description);
    std::string description() const override { return "RemoveDraggedLeftEdgeTransitionCmd"; }
    RemoveDraggedLeftEdgeTransitionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions&) const override {}
    // Removes the parameter's modification, then shortens the edge by its length cut to whole ticks.
    void removeEdgeMod(MediaPtr const& clip, std::string const& group,
                       std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter);
};

class RemoveDraggedRightEdgeTransitionCmd : public RemoveDraggedEdgeTransitionCmd {
public:
    RemoveDraggedRightEdgeTransitionCmd(MediaPtr clip, std::string group,
                                        TransitionDescription const& description);
    static std::shared_ptr<RemoveDraggedRightEdgeTransitionCmd>
    create(MediaPtr clip, std::string const& group, TransitionDescription const& description);
    std::string description() const override { return "RemoveDraggedRightEdgeTransitionCmd"; }
    RemoveDraggedRightEdgeTransitionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions&) const override {}
    void removeEdgeMod(MediaPtr const& clip, std::string const& group,
                       std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter);
};

} // namespace ZuMediaLib
