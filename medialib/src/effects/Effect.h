// The base of every effect: a named set of animated parameters that applies to
// one owner (clip, group, track or mixer) over a range of the owner's parameter
// time, with metadata and edge modifications. Owners hold effects by shared
// pointer; an effect holds its owner only weakly and converts every time
// through it. Read by the editor and render threads under the project's read
// lock; changed on the editing thread inside commands.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/Temporal.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/parameters/Parametric.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class DefaultEdgeModifiable;
class Effectable;
class EffectTimeConverter;

// From -2^27 ticks on, without end: a duration of exactly -1 marks an open range.
extern Range<RationalTime> const s_defaultEffectRange;

class Effect : public SubProject,
               public Cloneable,
               public Parametric,
               public EdgeModifiable,
               public Subject,
               public Temporal {
public:
    explicit Effect(std::weak_ptr<const ThreadSafe> lockHolder);
    Effect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder);
    // Copies name, lock holder, range and (deeply) the metadata; the copy has no
    // owner, no converter, no observers and no edge modifications.
    Effect(Effect const& other);
    Effect& operator=(Effect const&) = delete;
    ~Effect() override;

    // --- object and project faces ---
    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;
    Effect* clone() const override = 0;

    // --- time: an effect has no time axis of its own. With an owner that is
    // Parametric these answer the owner's conversions, otherwise the time itself.
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    // Does not clamp: the range is tested with containsParameterTime instead.
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;
    int numParameters() const override;

    // --- Temporal, in whole ticks from the parameter range, without a lock.
    // Open, empty or negative ranges last until the end of time (2^63 - 1).
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;

    // --- edge modifications: forwarded to the store; changes notify afterwards ---
    void setLeftEdgeModificationLength(std::string const& group, SafeRational length) override;
    void setRightEdgeModificationLength(std::string const& group, SafeRational length) override;
    SafeRational leftEdgeModificationLength(std::string const& group) const override;
    SafeRational rightEdgeModificationLength(std::string const& group) const override;
    std::list<EdgeModification> leftEdgeModifications(std::string const& group) const override;
    std::list<EdgeModification> rightEdgeModifications(std::string const& group) const override;
    void addLeftEdgeModification(std::string const& group, EdgeModification const& modification) override;
    void addRightEdgeModification(std::string const& group, EdgeModification const& modification) override;
    EdgeModification removeLeftEdgeModification(std::string const& group,
                                                std::shared_ptr<Parameter<double> const> parameter) override;
    EdgeModification removeRightEdgeModification(std::string const& group,
                                                 std::shared_ptr<Parameter<double> const> parameter) override;
    std::shared_ptr<std::list<std::string>> edgeModGroupNames() const override;

    // The parameters in the order the XML body writes them.
    virtual std::list<ParameterInterface const*> parameters() const = 0;

    // --- XML: "Effect", the "range" attribute unless the range is the default,
    // and a body of "<Parameters>" ... "</Parameters>" and the metadata.
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // --- name, range, owner ---
    // Under the project's read lock.
    std::string const& name() const;
    Range<RationalTime> parameterRange() const;
    // Stored unchanged, then notifies; no lock (commands hold the write lock).
    void setParameterRange(Range<RationalTime> const& range);
    // start <= t < end, or t >= start for an open range (duration exactly -1).
    bool containsParameterTime(RationalTime t) const;

    std::weak_ptr<Effectable> parentEffectable() const;
    // Clips and groups set themselves when they add the effect; no notification.
    void setParentEffectable(std::weak_ptr<Effectable> parent);
    // Recorded for the owner, never called by the effect.
    void setEffectTimeConverter(EffectTimeConverter* converter);
    EffectTimeConverter* effectTimeConverter() const { return m_effectTimeConverter; }

protected:
    // The owner as a parameter owner, when there is one and it is Parametric.
    std::shared_ptr<const Parametric> parametricOwner() const;

private:
    static long long toTicks(SafeRational const& t);

    std::string m_name;
    std::weak_ptr<Effectable> m_parentEffectable;
    EffectTimeConverter* m_effectTimeConverter = nullptr;
    std::weak_ptr<const ThreadSafe> m_projectLock;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    Range<RationalTime> m_parameterRange;
    std::unique_ptr<DefaultEdgeModifiable> m_edgeModifier;
};

} // namespace VtMediaLib
