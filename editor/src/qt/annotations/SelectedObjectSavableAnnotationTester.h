// The inspector's questions before it saves callouts as annotations: does the playhead lie over a
// selected clip, and does some selected callout differ from everything in the annotation library?
// Run once over the selection (ZuSelectedObjects::testSelectedObjects), which stops at the first
// savable callout. A stack object of its caller; main thread, inside the selection's read lock.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"

#include <cstdint>
#include <memory>

namespace VtEditor {

class SelectedObjectSavableAnnotationTester : public SelectedObjectTester {
public:
    SelectedObjectSavableAnnotationTester(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                          std::int64_t playheadTime);

    bool isPlayheadOverObject() const { return m_playheadOverObject; }
    bool isAnnotationSavable() const { return m_annotationSavable; }

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override { setIsValid(false); }
    // Tested as the clip it animates.
    void operator()(std::shared_ptr<ZuMediaLib::Action const> action) override;
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<SelectedRegion const>) override { setIsValid(false); }
    using SelectedObjectTester::operator();

    // A callout of a known annotation type that the library holds nothing equal to.
    bool savable(std::shared_ptr<VtMediaLib::Media const> const& clip);

private:
    std::int64_t m_playheadTime;
    bool m_playheadOverObject = false;
    bool m_annotationSavable = false;
};

} // namespace VtEditor
