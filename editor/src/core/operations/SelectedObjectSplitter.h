// Split at the playhead: every selected clip (or the clip of a selected action or edge transition)
// that the time cuts strictly inside is split there, as one undo step that restores the selection on
// undo. Afterwards the selection follows the user's preference for split clips, and selected actions
// of a split clip carry over to the new right-hand part. The tester enables split and trim at the
// playhead. Stack objects of their callers; main thread.
#pragma once

#include "editor/core/operations/SelectedObjectClipResolving.h"

#include <list>
#include <memory>

namespace VtEditor {

class ZuSelectedObjects;

class SelectedObjectSplitter : public ClipResolving<SelectedObjectOperator> {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media const>>;

    SelectedObjectSplitter(std::shared_ptr<ZuMediaLib::ZuProject> project, long long time,
                           std::shared_ptr<ZuSelectedObjects> selection);

    using ClipResolving<SelectedObjectOperator>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void init() override;
    void finalize() override;

    // Splits each listed clip that the time lies strictly inside of, joining the open undo step.
    static void splitListedMediaAtTime(MediaList const& clips, long long time,
                                       std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                       std::shared_ptr<ZuSelectedObjects> const& selection);

private:
    long long m_time;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    MediaList m_clipsToSplit;
};

// A clip on a track that the time lies strictly inside of.
class SelectedObjectSplitableTester : public ClipResolving<SelectedObjectTester> {
public:
    SelectedObjectSplitableTester(std::shared_ptr<ZuMediaLib::ZuProject> project, long long const& time)
        : ClipResolving<SelectedObjectTester>(std::move(project)), m_time(time) {}

    using ClipResolving<SelectedObjectTester>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<SelectedRegion const>) override { setIsValid(false); }

private:
    long long m_time;
};

// Trim start (or end) to the playhead: each selected clip the time cuts strictly inside of is trimmed
// so that it starts (or ends) there, as one undo step.
class SelectedObjectStartTrimmer : public ClipResolving<SelectedObjectOperator> {
public:
    SelectedObjectStartTrimmer(std::shared_ptr<ZuMediaLib::ZuProject> project, long long time)
        : ClipResolving<SelectedObjectOperator>(std::move(project)), m_time(time) {}

    using ClipResolving<SelectedObjectOperator>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    long long m_time;
};

class SelectedObjectEndTrimmer : public ClipResolving<SelectedObjectOperator> {
public:
    SelectedObjectEndTrimmer(std::shared_ptr<ZuMediaLib::ZuProject> project, long long time)
        : ClipResolving<SelectedObjectOperator>(std::move(project)), m_time(time) {}

    using ClipResolving<SelectedObjectOperator>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    long long m_time;
};

} // namespace VtEditor
