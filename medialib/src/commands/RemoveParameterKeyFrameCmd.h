// Takes the keyframe at one time off an animated parameter as an undoable step and keeps that very
// object; undo puts it back at its own time, redo takes it off again. The keyframe is named either by
// the parameter and a time in the parameter's own time, or by the parameter's owner and a time in the
// owner's time, converted by the owner each time the step runs. Owned by shared pointer in a history;
// runs on the editing thread inside the project's transaction.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

template <class P> class RemoveParameterKeyFrameCmd : public Command {
public:
    using KeyFramePtr = std::shared_ptr<KeyFrame<typename P::type>>;

    // The time in the parameter's own time.
    RemoveParameterKeyFrameCmd(std::shared_ptr<P const> param, RationalTime time)
        : m_param(std::move(param)), m_time(time) {}

    // The time in the owner's time; without an owner it is the parameter's own.
    RemoveParameterKeyFrameCmd(std::shared_ptr<Parametric const> parametric, std::shared_ptr<P const> param,
                               SafeRational time)
        : m_parametric(std::move(parametric)), m_param(std::move(param)), m_time(time),
          m_parametricTime(time) {}

    // A copy names the same keyframe and holds the same removed object, so a copied history undoes
    // and redoes as the original does.
    RemoveParameterKeyFrameCmd(RemoveParameterKeyFrameCmd const& other)
        : Command(other), m_parametric(other.m_parametric), m_param(other.m_param), m_time(other.m_time),
          m_parametricTime(other.m_parametricTime), m_keyFrame(other.m_keyFrame) {}

    static std::shared_ptr<RemoveParameterKeyFrameCmd> create(std::shared_ptr<P const> param,
                                                              RationalTime time) {
        return std::make_shared<RemoveParameterKeyFrameCmd>(std::move(param), time);
    }

    static std::shared_ptr<RemoveParameterKeyFrameCmd>
    create(std::shared_ptr<Parametric const> parametric, std::shared_ptr<P const> param, SafeRational time) {
        return std::make_shared<RemoveParameterKeyFrameCmd>(std::move(parametric), std::move(param), time);
    }

    std::string description() const override { return std::string(); }
    RemoveParameterKeyFrameCmd* clone() const override { return new RemoveParameterKeyFrameCmd(*this); }

    // Redo is a plain execute: on the owner route the time is converted again.
    bool execute(CommandHandler* handler) override {
        if (m_parametric)
            m_keyFrame = handler->removeParameterKeyFrame(m_parametric, m_param, m_parametricTime);
        else
            m_keyFrame = handler->removeParameterKeyFrame(m_param, m_time);
        return true;
    }

    // The keyframe carries its own parameter time, whichever route took it off.
    bool unexecute(CommandHandler* handler) override {
        handler->addParameterKeyFrame(m_param, m_keyFrame);
        return true;
    }

    // The keyframe the last execute took off; empty before the first.
    KeyFramePtr const& keyFrame() const { return m_keyFrame; }

    void xmlName(XMLOptions& options) const override { options << "RemoveParameterKeyFrameCmd"; }
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<Parametric const> m_parametric;
    std::shared_ptr<P const> m_param;
    RationalTime m_time;
    SafeRational m_parametricTime;
    KeyFramePtr m_keyFrame;
};

} // namespace VtMediaLib
