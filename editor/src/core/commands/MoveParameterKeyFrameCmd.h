// Moves the keyframe of a parameter from one time of its owner to another as one undoable step: the
// keyframe is taken off at the old time and a keyframe of the same value and lead-in is set at the
// new one. Undo puts the very keyframe back at its old time. Used on parameters that hold no
// interpolation (the timeline's markers); held by shared pointer in a history; main thread, inside
// the project's command execution.
#pragma once

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Parametric.h"

#include <memory>

namespace VtEditor {

template <class P> class MoveParameterKeyFrameCmd : public VtMediaLib::MultiCommand {
public:
    MoveParameterKeyFrameCmd(std::shared_ptr<VtMediaLib::Parametric const> owner,
                             std::shared_ptr<P const> param, VtMediaLib::SafeRational from,
                             VtMediaLib::SafeRational to)
        : m_owner(std::move(owner)), m_param(std::move(param)), m_from(from), m_to(to) {}

    static std::shared_ptr<MoveParameterKeyFrameCmd>
    create(std::shared_ptr<VtMediaLib::Parametric const> owner, std::shared_ptr<P const> param,
           VtMediaLib::SafeRational from, VtMediaLib::SafeRational to) {
        return std::make_shared<MoveParameterKeyFrameCmd>(std::move(owner), std::move(param), from, to);
    }

    std::string description() const override { return "MoveParameterKeyFrameCmd"; }
    MoveParameterKeyFrameCmd* clone() const override { return new MoveParameterKeyFrameCmd(*this); }
    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "MoveParameterKeyFrameCmd"; }
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

protected:
    // No keyframe at the old time: VtMediaLibException, and nothing changes.
    void executeCommands(VtMediaLib::CommandHandler const*) override {
        auto removal = VtMediaLib::RemoveParameterKeyFrameCmd<P>::create(m_owner, m_param, m_from);
        execute(removal);
        auto const& removed = removal->keyFrame();
        if (!removed)
            throw VtMediaLib::VtMediaLibException("no keyframe to move at the given time");
        execute(VtMediaLib::AddParameterKeyFrameCmd<P>::create(
            m_owner, m_param, m_to, removed->value(),
            VtMediaLib::RationalUtil::toVtTime(removed->leadInLength().asRational())));
    }

private:
    std::shared_ptr<VtMediaLib::Parametric const> m_owner;
    std::shared_ptr<P const> m_param;
    VtMediaLib::SafeRational m_from;
    VtMediaLib::SafeRational m_to;
};

} // namespace VtEditor
