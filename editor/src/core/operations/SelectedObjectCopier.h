// Copy (and the copy half of cut): the selected clips, or else the selected time region, as a
// clipping for the clipboard. Copying executes no command. The tester enables copy and cut. Stack
// objects of their callers; main thread.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Clipping;
}

namespace VtEditor {

class SelectedObjectCopier : public SelectedObjectOperator {
public:
    using SelectedObjectOperator::SelectedObjectOperator;

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override {
        m_clips.push_back(std::move(clip));
    }
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
    // A later region replaces an earlier one.
    void operator()(std::shared_ptr<SelectedRegion const> region) override;
    void init() override {}

    // The clips in the order visited, else the region's content; empty when neither was selected.
    std::shared_ptr<VtMediaLib::Clipping> clipping() const;

private:
    std::vector<std::shared_ptr<VtMediaLib::Media const>> m_clips;
    std::vector<std::shared_ptr<VtMediaLib::Track const>> m_regionTracks;
    VtMediaLib::Range<long long> m_regionRange;
};

// A clip on a track, or a region that is not empty.
class SelectedObjectCopiableTester : public SelectedObjectTester {
public:
    using SelectedObjectTester::SelectedObjectTester;

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<SelectedRegion const> region) override;
};

} // namespace VtEditor
