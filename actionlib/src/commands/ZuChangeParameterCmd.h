// Changing the value of one animated number parameter in a project with actions. Two strategies:
// keyframe-adding (the value changes at one moment; the keyframes and action ranges around it follow)
// and cascading (one value function applied to every keyframe of the parameter). The factories of
// the abstract classes are the entry points; every change is a recorded step.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {
class Parametric;
class VectorParam;
} // namespace VtMediaLib

namespace ZuMediaLib {

class Action;
class ActionBin;

class ZuChangeParameterCmd : public ZuMultiCommand {
public:
    using BinPtr = std::shared_ptr<ActionBin const>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<double> const>;
    using ParametricPtr = std::shared_ptr<VtMediaLib::Parametric const>;

    // Times are in the parametric's own time unless named global (the timeline's).
    static std::shared_ptr<ZuChangeParameterCmd>
    createWithAbsolute(VtMediaLib::ParametricHolder const& holder, ParameterPtr const& parameter,
                       BinPtr const& bin, VtMediaLib::SafeRational time, double value);
    static std::shared_ptr<ZuChangeParameterCmd> createWithDelta(ParametricPtr const& parametric,
                                                                 ParameterPtr const& parameter,
                                                                 BinPtr const& bin, long long time,
                                                                 double delta);
    static std::shared_ptr<ZuChangeParameterCmd>
    createGlobalWithAbsolute(VtMediaLib::ParametricHolder const& holder, ParameterPtr const& parameter,
                             BinPtr const& bin, long long globalTime, double value);
    // Throws std::runtime_error "not implemented"; the multi form has it.
    static std::shared_ptr<ZuChangeParameterCmd> createGlobalWithDelta(ParametricPtr const& parametric,
                                                                       ParameterPtr const& parameter,
                                                                       BinPtr const& bin,
                                                                       long long globalTime, double delta);
};

// Sets the value at one moment: the actions around it get flat ranges on the parameter where they
// have none, then keyframe values change by whether a keyframe or an action lies at the moment.
class KeyframeAddingZuChangeParameterCmd : public ZuChangeParameterCmd {
public:
    // The parametric must have the parameter (ZuException otherwise); a moment less than a tick
    // before the end of one of its actions is taken as that end.
    static std::shared_ptr<KeyframeAddingZuChangeParameterCmd>
    create(BinPtr const& bin, VtMediaLib::ParametricHolder const& holder, ParameterPtr const& parameter,
           VtMediaLib::SafeRational time, double value);
    static std::shared_ptr<KeyframeAddingZuChangeParameterCmd>
    createWithDelta(BinPtr const& bin, ParametricPtr const& parametric, ParameterPtr const& parameter,
                    VtMediaLib::SafeRational time, double delta);

    KeyframeAddingZuChangeParameterCmd(BinPtr bin, VtMediaLib::ParametricHolder holder,
                                       ParameterPtr parameter, VtMediaLib::SafeRational time, double value);

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    void addFlatRange(std::shared_ptr<Action const> const& action);
    void setKeyframe(VtMediaLib::RationalTime parameterTime, double value);

    BinPtr m_bin;
    VtMediaLib::ParametricHolder m_holder;
    ParameterPtr m_parameter;
    VtMediaLib::SafeRational m_time;
    double m_value;
};

// Applies one value function to every keyframe of the parameter.
class CascadingZuChangeParameterCmd : public ZuChangeParameterCmd {
public:
    using Function = std::function<double(double)>;

    // The function turns the value now at the time into the new value.
    static std::shared_ptr<CascadingZuChangeParameterCmd> create(BinPtr const& bin,
                                                                 VtMediaLib::ParametricHolder const& holder,
                                                                 ParameterPtr const& parameter,
                                                                 VtMediaLib::SafeRational time, double value);
    static std::shared_ptr<CascadingZuChangeParameterCmd>
    createWithDelta(BinPtr const& bin, VtMediaLib::ParametricHolder const& holder,
                    ParameterPtr const& parameter, VtMediaLib::SafeRational time, double delta);

    CascadingZuChangeParameterCmd(BinPtr bin, VtMediaLib::ParametricHolder holder, ParameterPtr parameter,
                                  Function function);

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    BinPtr m_bin;
    VtMediaLib::ParametricHolder m_holder;
    ParameterPtr m_parameter;
    Function m_function;
};

// Changes the delta's non-zero components of a vector parameter, each as a keyframe-adding change.
class ZuChangeVectorParameterCmd : public ZuMultiCommand {
public:
    static std::shared_ptr<ZuChangeVectorParameterCmd>
    createWithDelta(ZuChangeParameterCmd::ParametricPtr parametric,
                    std::shared_ptr<VtMediaLib::VectorParam const> vector, ZuChangeParameterCmd::BinPtr bin,
                    long long time, VtMediaLib::Point delta);

    ZuChangeVectorParameterCmd(ZuChangeParameterCmd::ParametricPtr parametric,
                               std::shared_ptr<VtMediaLib::VectorParam const> vector,
                               ZuChangeParameterCmd::BinPtr bin, long long time, VtMediaLib::Point delta)
        : m_parametric(std::move(parametric)), m_vector(std::move(vector)), m_bin(std::move(bin)),
          m_time(time), m_delta(delta) {}

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    ZuChangeParameterCmd::ParametricPtr m_parametric;
    std::shared_ptr<VtMediaLib::VectorParam const> m_vector;
    ZuChangeParameterCmd::BinPtr m_bin;
    long long m_time;
    VtMediaLib::Point m_delta;
};

// The same change to a parameter named by a string on every parametric added before the command runs;
// a parametric without that parameter is passed over. The factories choose the strategy. A change of
// clips lying on tracks names those clips: the change stays within each clip, its effects and its
// actions.
class ZuMultiChangeParameterCmd : public ZuMultiCommand, public VtMediaLib::ChangedMediasTeller {
public:
    using BinPtr = ZuChangeParameterCmd::BinPtr;
    using ParametricPtr = ZuChangeParameterCmd::ParametricPtr;
    // Makes the change for one parametric: bin, parametric, parameter, time in the parametric's
    // time, value or delta.
    using Factory = std::function<std::shared_ptr<ZuChangeParameterCmd>(
        BinPtr const&, ParametricPtr const&, ZuChangeParameterCmd::ParameterPtr const&,
        VtMediaLib::SafeRational, double)>;

    // Keyframe-adding changes at the timeline time.
    static std::shared_ptr<ZuMultiChangeParameterCmd> create(BinPtr bin, std::string name, long long time,
                                                             double value);
    static std::shared_ptr<ZuMultiChangeParameterCmd> createWithDelta(BinPtr bin, std::string name,
                                                                      long long time, double delta);
    // Cascades; the parameter is also looked for on the parametric's effects.
    static std::shared_ptr<ZuMultiChangeParameterCmd> createGlobal(BinPtr bin, std::string name,
                                                                   long long time, double value);
    static std::shared_ptr<ZuMultiChangeParameterCmd> createGlobalWithDelta(BinPtr bin, std::string name,
                                                                            long long time, double delta);

    // Parametrics are changed in the order added.
    virtual void addParametric(ParametricPtr const& parametric) { m_parametrics.push_back(parametric); }
    // The clips added, and for an effect added the clip holding it; false when none was added or one
    // is no clip on a track nor an effect of one (the timeline, a group's effect), whose change this
    // command cannot tell by clip.
    bool addChangedMedias(MediaList& clips) const override;

protected:
    ZuMultiChangeParameterCmd(BinPtr bin, std::string name, double value, Factory factory)
        : m_bin(std::move(bin)), m_name(std::move(name)), m_value(value), m_factory(std::move(factory)) {}

    // The loop both strategies share: finds the named parameter on each parametric (and, when asked,
    // on its effects in index order), converts the timeline time with the added parametric's own
    // conversion and runs the factory's command as a step.
    void changeEach(VtMediaLib::SafeRational globalTime, bool searchEffects);

private:
    std::list<ParametricPtr> m_parametrics;
    BinPtr m_bin;
    std::string m_name;
    double m_value;
    Factory m_factory;
};

// Cascades on every added parametric that has the parameter, itself or on one of its effects.
class CascadingZuMultiChangeParameterCmd : public ZuMultiChangeParameterCmd {
public:
    static std::shared_ptr<CascadingZuMultiChangeParameterCmd> create(BinPtr bin, std::string name,
                                                                      long long time, double value);
    static std::shared_ptr<CascadingZuMultiChangeParameterCmd> createWithDelta(BinPtr bin, std::string name,
                                                                               long long time, double delta);

    CascadingZuMultiChangeParameterCmd(BinPtr bin, std::string name, long long time, double value,
                                       Factory factory)
        : ZuMultiChangeParameterCmd(std::move(bin), std::move(name), value, std::move(factory)),
          m_time(time) {}

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    long long m_time;
};

// Keyframe-adding changes on every added parametric that has the parameter itself (its effects are
// not searched).
class KeyframeAddingZuMultiChangeParameterCmd : public ZuMultiChangeParameterCmd {
public:
    static std::shared_ptr<KeyframeAddingZuMultiChangeParameterCmd>
    create(BinPtr bin, std::string name, VtMediaLib::SafeRational time, double value);
    static std::shared_ptr<KeyframeAddingZuMultiChangeParameterCmd>
    createWithDelta(BinPtr bin, std::string name, VtMediaLib::SafeRational time, double delta);

    KeyframeAddingZuMultiChangeParameterCmd(BinPtr bin, std::string name, VtMediaLib::SafeRational time,
                                            double value, Factory factory)
        : ZuMultiChangeParameterCmd(std::move(bin), std::move(name), value, std::move(factory)),
          m_time(time) {}

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    VtMediaLib::SafeRational m_time;
};

} // namespace ZuMediaLib
