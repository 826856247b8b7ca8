// A selected keyframe with the owner of its parameter and the parameter: a marker keyframe (text) on
// the marker rail, or a caption keyframe. Compared by the keyframe alone. A value; main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Parametric;
template <class T> class KeyFrame;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtEditor {

template <typename T> class SelectedKeyFrame {
public:
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<T> const>;
    using OwnerPtr = std::shared_ptr<VtMediaLib::Parametric const>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<T> const>;

    SelectedKeyFrame(KeyFramePtr keyFrame, OwnerPtr owner, ParameterPtr parameter)
        : m_keyFrame(std::move(keyFrame)), m_owner(std::move(owner)), m_parameter(std::move(parameter)) {}

    KeyFramePtr const& keyFrame() const { return m_keyFrame; }
    OwnerPtr const& owner() const { return m_owner; }
    ParameterPtr const& parameter() const { return m_parameter; }

    // The same keyframe, whatever the owner and parameter fields say.
    bool operator==(SelectedKeyFrame const& other) const {
        return !m_keyFrame.owner_before(other.m_keyFrame) && !other.m_keyFrame.owner_before(m_keyFrame);
    }
    bool operator<(SelectedKeyFrame const& other) const { return m_keyFrame.owner_before(other.m_keyFrame); }

private:
    KeyFramePtr m_keyFrame;
    OwnerPtr m_owner;
    ParameterPtr m_parameter;
};

} // namespace VtEditor
