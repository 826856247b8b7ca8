/*
 * Hands a selected action or edge transition on to the virtual clip call, so the derived operator
 * acts on its clip; one that has no clip is ignored.
 */
#include "editor/core/operations/SelectedObjectClipResolving.h"

#include "actionlib/Action.h"
#include "actionlib/EdgeTransition.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

template <class Base> void ClipResolving<Base>::operator()(std::shared_ptr<ZuMediaLib::Action const> action) {
    if (auto clip = action->parametric())
        (*this)(clip);
}

template <class Base>
void ClipResolving<Base>::operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) {
    if (auto clip = transition->media())
        (*this)(clip);
}

// The bodies are visible only here, so a further base needs its own line.
template class ClipResolving<SelectedObjectOperator>;
template class ClipResolving<SelectedObjectTester>;

} // namespace VtEditor
