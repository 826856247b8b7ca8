// The action's ranges, time span, clip and metadata. A copy shares the range objects with its
// source until one side replaces them. The action observes its clip (to drop ranges of effects
// that went) and each of its ranges through a relay.
#pragma once

#include "actionlib/Action.h"
#include "medialib/datatypes/Observer.h"

#include <map>

namespace ZuMediaLib {

class ActionImpl : public Action, public VtMediaLib::Observer {
public:
    ~ActionImpl() override;

    VtMediaLib::Range<VtMediaLib::RationalTime> parameterTimeRange() const override;
    VtMediaLib::Range<VtMediaLib::SafeRational> parametricTimeRange() const override;
    VtMediaLib::Range<VtMediaLib::SafeRational> globalTimeRange() const override;
    std::shared_ptr<RangeList> parameterRanges() const override;
    RangeList& ranges() { return m_ranges; }
    MediaPtr parametric() const override { return m_clip; }
    void setParametric(MediaPtr clip) override;
    void setParametricButDoNotUpdateParameterRangesOnDifferentParametric(MediaPtr clip) override;
    void addParameterRange(ParameterRange const& range) override;
    void removeParameterRange(ParameterRange const& range) override;
    bool hasParameterRangeForParameterAndTimeRange(
        std::shared_ptr<VtMediaLib::Parameter<double> const> parameter,
        VtMediaLib::Range<VtMediaLib::RationalTime> range) const override;
    int numParameterRanges() const override { return static_cast<int>(m_ranges.size()); }
    void setParameterTimeRange(VtMediaLib::Range<VtMediaLib::RationalTime> range) override;
    void setParametricTimeRange(VtMediaLib::Range<VtMediaLib::SafeRational> range) override;
    std::shared_ptr<Action> createCloneAction(VtMediaLib::Media const* source, MediaPtr copy) const override;
    std::string description() const override;
    bool isRefreshableForParameterWithName(std::string const& name) const override;

    virtual void parameterRangeUpdate(std::shared_ptr<ParameterRange> range);
    void observerUpdate() override;
    std::weak_ptr<VtMediaLib::ThreadSafe const> projectMutex() const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

protected:
    ActionImpl(MediaPtr clip, VtMediaLib::Range<VtMediaLib::RationalTime> range);
    ActionImpl(ActionImpl const& other);

private:
    class ParameterRangeObserverRelay;

    void relay(std::shared_ptr<ParameterRange> const& range);
    void attachToClip();
    void detachFromClip();
    // Replaces the ranges that `move` selects by clones owned by the clip.
    void moveRangesTo(MediaPtr clip, bool onlyThoseOfTheOldClip);

    MediaPtr m_clip;
    RangeList m_ranges;
    std::map<std::shared_ptr<ParameterRange>, std::shared_ptr<ParameterRangeObserverRelay>> m_relays;
    VtMediaLib::Range<VtMediaLib::RationalTime> m_storedRange;
    int m_effectCount = 0;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

// The one kind of action: the parameters animate around the action's span.
class CenterAction : public ActionImpl {
public:
    static std::unique_ptr<CenterAction> create(MediaPtr clip);
    static std::unique_ptr<CenterAction>
    createWithParameterRange(MediaPtr clip, VtMediaLib::Range<VtMediaLib::RationalTime> range);
    static std::unique_ptr<CenterAction>
    createWithParametricRange(MediaPtr clip, VtMediaLib::Range<VtMediaLib::SafeRational> range);
    ~CenterAction() override;

    CenterAction* clone() const override;
    // The description whole while the ranges stand as it made them; the bare type otherwise.
    ActionDescription sourceActionDescription() const override;
    void setSourceActionDescription(ActionDescription const& description) const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    CenterAction(MediaPtr clip, VtMediaLib::Range<VtMediaLib::RationalTime> range);
    CenterAction(CenterAction const& other);

    std::unique_ptr<ActionDescription> m_description;
};

} // namespace ZuMediaLib
