// The operators that act on clips take a selected action or edge transition as its clip, so that
// selecting a clip's animation is enough to split or trim the clip. Derived operators implement the
// clip call; a clip reached twice is offered twice, and each operator makes the second visit find
// nothing left to do. Main thread.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"

namespace VtEditor {

template <class Base> class ClipResolving : public Base {
public:
    using Base::Base;
    using Base::operator();

    void operator()(std::shared_ptr<ZuMediaLib::Action const> action) override;
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<SelectedRegion const>) override {}
};

extern template class ClipResolving<SelectedObjectOperator>;
extern template class ClipResolving<SelectedObjectTester>;

} // namespace VtEditor
