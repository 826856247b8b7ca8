// One inspector value of one clip: a number, integer, text or colour parameter of the clip itself, of a
// node of a callout's drawing or of an effect. It reads the value at a timeline time and makes the
// command that sets it there: numbers through the action layer's parameter change (at the time only, or
// on every keyframe), text and integers on the keyframe in force at that time. Made for a read or a
// write, or kept by the inspector from refresh to refresh while the selection and the project's history
// stay as they are; main thread.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Callout;
class Effect;
class Media;
class Parametric;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ActionBin;
class ZuCommand;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractCachedProjectState;

using ActionBinPtr = std::shared_ptr<ZuMediaLib::ActionBin const>;
using ZuCommandPtr = std::shared_ptr<ZuMediaLib::ZuCommand>;

// Whether an owner may be a node of a callout's drawing, which converts times through its clip; clips
// and effects never are.
enum class PropertyParameterOwner { AnyOwner, NotADrawingNode };

template <typename T> class PropertyParameter {
public:
    explicit PropertyParameter(VtMediaLib::ParametricHolder owner,
                               PropertyParameterOwner kind = PropertyParameterOwner::AnyOwner);
    virtual ~PropertyParameter() = default;

    virtual T valueAtParametricTime(long long time) const = 0;
    virtual T valueAtGlobalTime(long long time) const {
        return valueAtParametricTime(fromGlobalToParametricTime(time));
    }
    virtual ZuCommandPtr commandToSetValueAtGlobalTime(T const& value, long long time,
                                                       bool changeAll) const = 0;
    // Whether the value is the same at every time as the model stands now (one keyframe), and that
    // value, read without converting a time. Only called where holdsOneValue() is true.
    virtual bool holdsOneValue() const { return false; }
    virtual T heldValue() const { return valueAtParametricTime(0); }

    // Whole ticks of the owner's time; a drawing node converts through the clip that holds its root.
    long long fromGlobalToParametricTime(long long time) const;
    VtMediaLib::RationalTime toParameterTime(std::shared_ptr<VtMediaLib::Parameter<T> const> const& parameter,
                                             long long time) const;

    VtMediaLib::ParametricHolder const& owner() const { return m_owner; }

protected:
    VtMediaLib::ParametricHolder m_owner;

private:
    // The clip holding the drawing of a drawing node owner; empty for any other owner, or when the
    // node's clip is gone (the node then converts times itself).
    std::shared_ptr<VtMediaLib::Media const> drawingClip() const;

    // A drawing node converts times through the clip that holds its root, found once when made.
    bool m_ownerIsDrawingNode = false;
    std::weak_ptr<VtMediaLib::Media const> m_drawingClip;
};

// Over one model parameter of its owner.
template <typename T> class BasicPropertyParameter : public PropertyParameter<T> {
public:
    BasicPropertyParameter(VtMediaLib::ParametricHolder owner,
                           std::shared_ptr<VtMediaLib::Parameter<T> const> parameter, ActionBinPtr bin,
                           bool changeAll, PropertyParameterOwner kind = PropertyParameterOwner::AnyOwner)
        : PropertyParameter<T>(std::move(owner), kind), m_parameter(std::move(parameter)),
          m_bin(std::move(bin)), m_changeAll(changeAll) {}

    T valueAtParametricTime(long long time) const override;
    ZuCommandPtr commandToSetValueAtGlobalTime(T const& value, long long time, bool changeAll) const override;
    bool holdsOneValue() const override { return m_parameter->numKeyFrames() == 1; }
    T heldValue() const override { return m_parameter->valueAtTime(m_parameter->firstKeyFrameTime()); }

    std::shared_ptr<VtMediaLib::Parameter<T> const> const& parameter() const { return m_parameter; }

private:
    std::shared_ptr<VtMediaLib::Parameter<T> const> m_parameter;
    ActionBinPtr m_bin;
    bool m_changeAll;
};

// The factories answer an empty pointer when the owner has no parameter of that name and type. With a
// cached project state, parameters are looked up by name through it.
template <typename T> class PropertyParameterCreator {
public:
    using Pointer = std::shared_ptr<PropertyParameter<T>>;

    static Pointer createMediaPropertyParameter(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                std::string const& name, ActionBinPtr const& bin,
                                                bool changeAll,
                                                AbstractCachedProjectState* lookups = nullptr);
    // The first node of the callout's drawing, from its root, that carries the name.
    static Pointer createCalloutPropertyParameter(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                                  std::string const& name, ActionBinPtr const& bin,
                                                  bool changeAll);
    static Pointer createEffectPropertyParameter(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                 std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                 std::string const& name, ActionBinPtr const& bin,
                                                 bool changeAll,
                                                 AbstractCachedProjectState* lookups = nullptr);
};

// The effect's number parameter of that name, or empty.
std::shared_ptr<VtMediaLib::Parameter<double> const>
findDoubleParameterWithNameOnEffect(std::string const& name,
                                    std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                    AbstractCachedProjectState* lookups = nullptr);

// Numbers go through the action layer's parameter change.
template <>
ZuCommandPtr BasicPropertyParameter<double>::commandToSetValueAtGlobalTime(double const& value,
                                                                           long long time,
                                                                           bool changeAll) const;

extern template class PropertyParameter<double>;
extern template class PropertyParameter<int>;
extern template class PropertyParameter<std::string>;
extern template class PropertyParameter<VtMediaLib::Color>;
extern template class BasicPropertyParameter<double>;
extern template class BasicPropertyParameter<int>;
extern template class BasicPropertyParameter<std::string>;

} // namespace VtEditor
