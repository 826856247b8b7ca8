// Adding animations at the playhead: each selected clip (or the clip of a selected action or edge
// transition) that the playhead cuts inside gets an action ending at the playhead, shortened so that it
// starts where an earlier action of the clip ends; the zoom-and-pan adder adds an automatic zoom-and-pan
// to each screen recording in the clip instead. One undo step per operation. The testers enable the
// menu items. Stack objects of their callers; main thread.
#pragma once

#include "editor/core/operations/SelectedObjectClipResolving.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace ZuMediaLib {
class ActionBin;
class ActionDescription;
} // namespace ZuMediaLib

namespace VtEditor {

class SelectedObjectCustomActionAdder : public ClipResolving<SelectedObjectOperator> {
public:
    SelectedObjectCustomActionAdder(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                    std::shared_ptr<ZuMediaLib::ActionBin const> bin,
                                    std::shared_ptr<ZuMediaLib::ActionDescription> description,
                                    long long time, long long duration);
    // A custom action: an empty description of the centring kind.
    SelectedObjectCustomActionAdder(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                    std::shared_ptr<ZuMediaLib::ActionBin const> bin, long long time,
                                    long long duration);

    using ClipResolving<SelectedObjectOperator>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

    // Whether an action of `duration` ending at `time` fits on the clip in the bin: the clip is on a
    // track, the time cuts strictly inside it, the bin takes the clip's picture or sound, and no action
    // of the clip covers the time. `duration` shrinks so that the action starts where an earlier one
    // ends. A group throws std::runtime_error.
    static bool canAddAction(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                             std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                             std::shared_ptr<VtMediaLib::Media const> const& clip, long long time,
                             VtMediaLib::SafeRational& duration);
    // Where the action starts in the clip's own time: the playhead less the duration.
    VtMediaLib::SafeRational actionStartTimeInParametricTime(VtMediaLib::Media const& clip) const;

protected:
    virtual void addAction(std::shared_ptr<VtMediaLib::Media const> const& clip);

    VtMediaLib::SafeRational const& duration() const { return m_duration; }

private:
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
    std::shared_ptr<ZuMediaLib::ActionDescription> m_description;
    long long m_time;
    VtMediaLib::SafeRational m_duration;
};

// An automatic zoom-and-pan on the visual bin for every screen recording the clip holds.
class SelectedObjectAutoframeActionAdder : public SelectedObjectCustomActionAdder {
public:
    SelectedObjectAutoframeActionAdder(std::shared_ptr<ZuMediaLib::ZuProject> project, long long time,
                                       long long duration);

protected:
    void addAction(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
};

class SelectedObjectCustomActionAdderTester : public ClipResolving<SelectedObjectTester> {
public:
    SelectedObjectCustomActionAdderTester(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                          std::shared_ptr<ZuMediaLib::ActionBin const> bin,
                                          long long const& time, long long const& duration);

    using ClipResolving<SelectedObjectTester>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
    long long m_time;
    VtMediaLib::SafeRational m_duration;
};

class SelectedObjectAutoframeActionAdderTester : public ClipResolving<SelectedObjectTester> {
public:
    SelectedObjectAutoframeActionAdderTester(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             long long const& time, long long const& duration);

    using ClipResolving<SelectedObjectTester>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    long long m_time;
    VtMediaLib::SafeRational m_duration;
};

// Enables applying automatic zoom-and-pan to whole clips: a selected clip holds a screen recording
// that can take it.
class SelectedObjectAutoframeAdderTester : public ClipResolving<SelectedObjectTester> {
public:
    using ClipResolving<SelectedObjectTester>::ClipResolving;
    using ClipResolving<SelectedObjectTester>::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
};

// Enables pasting effects: a clip is selected. A track, region, action or edge transition counts
// against it.
class SelectedObjectIsMediaTester : public SelectedObjectTester {
public:
    using SelectedObjectTester::SelectedObjectTester;
    using SelectedObjectTester::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const>) override { setIsValid(true); }
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<SelectedRegion const>) override { setIsValid(false); }
};

} // namespace VtEditor
