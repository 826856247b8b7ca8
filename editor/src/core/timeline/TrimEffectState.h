// The mouse states of a trim or move gesture on the bars of a clip's effect drawer and on its
// animation arrows: a press on a bar's left handle trims the start of every selected effect, action
// and clip speed, one on its right handle their end, and one on the body moves them all. Each drag
// event computes every object's new range from its range at the press and the total change, snaps the
// dragged edge to the timeline's guides, keeps the range inside bounds taken at the press, and runs
// the commands; the whole gesture is one undo step. A state lives from the press that made it to the
// release, owned by the controller that delivered the press. Main thread only.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

#include <list>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MediaControllerInterface;
class SnapControllerInterface;
class SnapLocationProvider;
class ZuSelectedObjects;

class EffectModificationStateInterface {
public:
    virtual ~EffectModificationStateInterface() = default;
    // x in the same global coordinates as the press; the event's modifier flags.
    virtual void mouseDragEvent(double x, long modifiers) = 0;
};

class TrimEffectState : public EffectModificationStateInterface {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using Rational = VtMediaLib::SafeRational;
    using RationalRange = VtMediaLib::Range<VtMediaLib::SafeRational>;

    // One selected object as the states see it, whatever its kind. Its own time is the clip's time
    // for effects and actions and track ticks for a clip speed; globalOffset turns it into timeline
    // time.
    class UniversalEffectWrapper {
    public:
        virtual ~UniversalEffectWrapper() = default;
        virtual RationalRange range() const = 0;
        virtual Rational globalOffset() const = 0;
        virtual RationalRange initialRange() const = 0;
        // Runs the command that gives the object the range; true when one ran.
        virtual bool setRange(RationalRange const& range) = 0;
        virtual Rational minBound() const = 0;
        virtual Rational maxBound() const = 0;
        virtual bool isInfinite() const = 0;
        virtual MediaPtr media() const = 0;
        virtual void setMaxBound(Rational bound) = 0;
        virtual void setMinBound(Rational bound) = 0;
        // What snapping leaves out: the selection by default.
        virtual SelectedObjectSet excludedObjects(std::shared_ptr<ZuSelectedObjects> const& selection) const;
    };

    // The part of an effect, in ticks, that stays over its clip.
    static double s_minimumSizeLeftOnVisibleMedia;

    ~TrimEffectState() override;
    TrimEffectState(TrimEffectState const&) = delete;
    TrimEffectState& operator=(TrimEffectState const&) = delete;

    // A command that throws takes back everything the gesture did; the exception passes on once and
    // later drag events of the gesture change nothing.
    void mouseDragEvent(double x, long modifiers) override;

    std::size_t numWrappers() const { return m_wrappers.size(); }

protected:
    TrimEffectState(MediaControllerInterface* mediaController, std::shared_ptr<ZuMediaLib::ZuProject> project,
                    std::shared_ptr<ZuSelectedObjects> selection, SnapControllerInterface* snapController,
                    double pressPosition, long long pressTime, long long snapLength, bool withholdSelection,
                    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead);

    virtual RationalRange calculateNewRange(RationalRange const& range, long long change, Rational minBound,
                                            Rational maxBound, MediaPtr const& clip) = 0;
    virtual RationalRange globalRange(long long start, long long length) const = 0;
    virtual long long modifyChangeAmount(UniversalEffectWrapper* wrapper, long long change);
    virtual RationalRange initialRange(UniversalEffectWrapper* wrapper) const = 0;
    virtual Rational leadingEdgeTime(RationalRange const& range) const = 0;
    virtual void propagateBounds(std::list<UniversalEffectWrapper*> const& wrappers);

    std::list<UniversalEffectWrapper*> wrappers() const;

private:
    void drag(double x, long modifiers);

    double m_pressPosition;
    MediaControllerInterface* m_mediaController;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    long long m_pressTime;
    long long m_snapLength;
    std::list<std::unique_ptr<UniversalEffectWrapper>> m_wrappers;
    bool m_firstCommandPending = true;
    SnapControllerInterface* m_snapController;
    std::vector<SnapLocationProvider*> m_snapLocationProviders;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    UndoStepRollback m_rollback;
    bool m_failed = false;
};

class TrimEffectLeftEndState : public TrimEffectState {
public:
    TrimEffectLeftEndState(MediaControllerInterface* mediaController,
                           std::shared_ptr<ZuMediaLib::ZuProject> project,
                           std::shared_ptr<ZuSelectedObjects> selection,
                           SnapControllerInterface* snapController, double pressPosition, long long pressTime,
                           std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead);

protected:
    RationalRange calculateNewRange(RationalRange const& range, long long change, Rational minBound,
                                    Rational maxBound, MediaPtr const& clip) override;
    RationalRange globalRange(long long start, long long length) const override;
    RationalRange initialRange(UniversalEffectWrapper* wrapper) const override;
    Rational leadingEdgeTime(RationalRange const& range) const override;
};

class TrimEffectRightEndState : public TrimEffectState {
public:
    TrimEffectRightEndState(MediaControllerInterface* mediaController,
                            std::shared_ptr<ZuMediaLib::ZuProject> project,
                            std::shared_ptr<ZuSelectedObjects> selection,
                            SnapControllerInterface* snapController, double pressPosition,
                            long long pressTime, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead);

protected:
    RationalRange calculateNewRange(RationalRange const& range, long long change, Rational minBound,
                                    Rational maxBound, MediaPtr const& clip) override;
    RationalRange globalRange(long long start, long long length) const override;
    RationalRange initialRange(UniversalEffectWrapper* wrapper) const override;
    Rational leadingEdgeTime(RationalRange const& range) const override;
};

class MoveEffectState : public TrimEffectState {
public:
    // `length` is the bar's length in ticks; with `trimsOverhang`, a bar sticking out past an end of
    // its clip loses the overhang when moved back towards the clip.
    MoveEffectState(MediaControllerInterface* mediaController, std::shared_ptr<ZuMediaLib::ZuProject> project,
                    std::shared_ptr<ZuSelectedObjects> selection, SnapControllerInterface* snapController,
                    double pressPosition, long long pressTime, long long length, bool trimsOverhang);

protected:
    RationalRange calculateNewRange(RationalRange const& range, long long change, Rational minBound,
                                    Rational maxBound, MediaPtr const& clip) override;
    RationalRange globalRange(long long start, long long length) const override;
    RationalRange initialRange(UniversalEffectWrapper* wrapper) const override;
    Rational leadingEdgeTime(RationalRange const& range) const override;
    // All moved objects share the smallest room left to any of them.
    void propagateBounds(std::list<UniversalEffectWrapper*> const& wrappers) override;

private:
    bool m_trimsOverhang;
};

} // namespace VtEditor
