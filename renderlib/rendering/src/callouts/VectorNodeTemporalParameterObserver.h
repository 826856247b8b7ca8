// Tells a callout renderer whether its rasterised drawing is still good: a notification anywhere
// in the drawing since the last rasterisation, or any parameter of the tree whose value differs
// between the rasterised time and the asked one. Notifications arrive on the editing thread; the
// render thread asks and resets.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "rendering/core/TemporalParameterObserver.h"

#include <atomic>
#include <memory>

namespace VtMediaLib {
class Parametric;
class RecursiveVectorNodeSubject;
class VectorNode;
} // namespace VtMediaLib

namespace VtRenderLib {

class VectorNodeTemporalParameterObserver : public TemporalParameterObserver, public VtMediaLib::Observer {
public:
    // Attaches itself to the whole tree.
    VectorNodeTemporalParameterObserver(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> root,
                                        std::shared_ptr<VtMediaLib::Parametric const> owner);
    ~VectorNodeTemporalParameterObserver() override;

    VectorNodeTemporalParameterObserver(VectorNodeTemporalParameterObserver const&) = delete;
    VectorNodeTemporalParameterObserver& operator=(VectorNodeTemporalParameterObserver const&) = delete;

    bool parameterValueHasChanged(VtMediaLib::RationalTime t) const override;
    void resetState(VtMediaLib::RationalTime t) override;
    void observerUpdate() override;

    // Depth first, a node's parameters before its children's, stopping at the first difference.
    static bool areAnyVectorNodeParameterValuesDifferentBetweenTimes(
        VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& node, VtMediaLib::RationalTime a,
        VtMediaLib::RationalTime b);

private:
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> m_root;
    std::shared_ptr<VtMediaLib::Parametric const> m_owner;
    std::unique_ptr<VtMediaLib::RecursiveVectorNodeSubject> m_subject;
    std::atomic<bool> m_changed{false};
    VtMediaLib::RationalTime m_stateTime;
};

} // namespace VtRenderLib
