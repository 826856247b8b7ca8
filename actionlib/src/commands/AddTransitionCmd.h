// Putting an edge transition onto a clip's start (left) or end (right): one edge modification per
// modifier of a transition description, in one group, then the group's length on that edge when it
// had none. Compound model commands whose steps are the model's edge-modification commands; run
// through the project's execute on the editing thread.
#pragma once

#include "actionlib/TransitionDescription.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/parameters/Parameter.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

// Holds the input and the order of work, while subclasses supply the edge. executeCommands calls
// four of the five pure virtual steps: it builds a modification, adds it, asks whether a length is
// needed and sets it. It does not clear the group first; removePreviousEdgeMod does that and has
// to be called separately.
class AddTransitionCmd : public VtMediaLib::MultiCommand {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<double> const>;

    std::string groupName() const { return m_group; }

    // Sets the length of the whole group on this edge, not of a single modification. The unit is
    // ticks, turned into a SafeRational as a whole number.
    virtual void setTransitionLength(MediaPtr const& clip, long long lengthTicks) = 0;
    virtual void addEdgeMod(MediaPtr const& clip, VtMediaLib::EdgeModification const& modification) = 0;
    // Removes every modification of the group on this edge; true when there was one.
    virtual bool removePreviousEdgeMod(MediaPtr const& clip) = 0;
    // True when the group has no length on this edge yet.
    virtual bool shouldSetTransitionLength(MediaPtr const& clip) = 0;
    // Picks the modifier's function for this edge and pairs it with the parameter; it builds a
    // value and changes nothing on the clip.
    virtual VtMediaLib::EdgeModification
    edgeModForParameter(ParameterPtr const& parameter,
                        TransitionDescription::ModifierDescription const& modifier) = 0;

    // Empty, so these commands add no attributes and no body to the XML; the subclasses leave the
    // name empty too.
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

protected:
    // Keeps the modifier descriptions, not the description they come from. Nothing on the clip is
    // looked up or changed until executeCommands runs.
    AddTransitionCmd(MediaPtr clip, std::string group, TransitionDescription const& description,
                     long long lengthTicks)
        : m_clip(std::move(clip)), m_group(std::move(group)), m_modifiers(description.modifierDescriptions()),
          m_lengthTicks(lengthTicks) {}
    // Protected, so that copies are made through clone in the subclasses and not from the abstract
    // base.
    AddTransitionCmd(AddTransitionCmd const&) = default;

    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

    // A copy made by clone points to the same clip, since only the shared pointer is copied.
    MediaPtr m_clip;
    // Names the group on the edge; additions, removals and the length all apply to this group
    // alone.
    std::string m_group;
    TransitionDescription::ModifierDescriptions m_modifiers;
    // Used only when the group has no positive length on the edge.
    long long m_lengthTicks;
};

// The transition at the clip's start. It takes each modifier's left function and works on the left
// edge's groups, so a group of the same name on the right edge is not touched.
class AddLeftTransitionCmd : public AddTransitionCmd {
public:
    AddLeftTransitionCmd(MediaPtr clip, std::string group, TransitionDescription const& description,
                         long long lengthTicks)
        : AddTransitionCmd(std::move(clip), std::move(group), description, lengthTicks) {}
    static std::shared_ptr<AddLeftTransitionCmd> create(MediaPtr clip, std::string const& group,
                                                        TransitionDescription const& description,
                                                        long long lengthTicks);

    std::string description() const override { return "AddLeftTransitionCmd"; }
    // The caller owns the returned object, as it comes from a plain new.
    AddLeftTransitionCmd* clone() const override { return new AddLeftTransitionCmd(*this); }
    void xmlName(VtMediaLib::XMLOptions&) const override {}

    void setTransitionLength(MediaPtr const& clip, long long lengthTicks) override;
    void addEdgeMod(MediaPtr const& clip, VtMediaLib::EdgeModification const& modification) override;
    bool removePreviousEdgeMod(MediaPtr const& clip) override;
    bool shouldSetTransitionLength(MediaPtr const& clip) override;
    VtMediaLib::EdgeModification
    edgeModForParameter(ParameterPtr const& parameter,
                        TransitionDescription::ModifierDescription const& modifier) override;
};

// The transition at the clip's end, with the right function and the right edge's groups in place
// of the left ones.
class AddRightTransitionCmd : public AddTransitionCmd {
public:
    AddRightTransitionCmd(MediaPtr clip, std::string group, TransitionDescription const& description,
                          long long lengthTicks)
        : AddTransitionCmd(std::move(clip), std::move(group), description, lengthTicks) {}
    static std::shared_ptr<AddRightTransitionCmd> create(MediaPtr clip, std::string const& group,
                                                         TransitionDescription const& description,
                                                         long long lengthTicks);

    std::string description() const override { return "AddRightTransitionCmd"; }
    // As on the left, a new object that the caller has to own.
    AddRightTransitionCmd* clone() const override { return new AddRightTransitionCmd(*this); }
    void xmlName(VtMediaLib::XMLOptions&) const override {}

    void setTransitionLength(MediaPtr const& clip, long long lengthTicks) override;
    void addEdgeMod(MediaPtr const& clip, VtMediaLib::EdgeModification const& modification) override;
    bool removePreviousEdgeMod(MediaPtr const& clip) override;
    bool shouldSetTransitionLength(MediaPtr const& clip) override;
    VtMediaLib::EdgeModification
    edgeModForParameter(ParameterPtr const& parameter,
                        TransitionDescription::ModifierDescription const& modifier) override;
};

} // namespace ZuMediaLib
