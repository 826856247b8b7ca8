// One keyframe of an animated parameter: time, value, lead-in length and an
// optional interpolator of its own. Owned by the parameter's keyframe map
// through std::shared_ptr; takes no lock itself - callers hold the project lock.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/parameters/Interpolater.h"

#include <memory>
#include <ostream>

namespace VtMediaLib {

// Carries one point of an animation: a value at a time, with a lead-in reaching backwards and an
// interpolator that may be null. The setters change plain fields without checks, so the lead-in
// and ordering rules rest with the parameter that holds the keyframe. Metadata stays unallocated
// until generateMetaDataMap runs or a copy brings some along.
template <class T> class KeyFrame : public SubProject, public Cloneable {
public:
    KeyFrame(std::weak_ptr<const ThreadSafe> lockHolder, RationalTime time, const T& value,
             RationalTime leadInLength)
        : m_time(time), m_value(value), m_leadInLength(leadInLength), m_lockHolder(std::move(lockHolder)) {}

    // Shares the interpolator; metadata is copied deeply.
    KeyFrame(KeyFrame const& other)
        : SubProject(), Cloneable(), m_time(other.m_time), m_value(other.m_value),
          m_leadInLength(other.m_leadInLength), m_interpolater(other.m_interpolater),
          m_lockHolder(other.m_lockHolder) {
        if (other.m_metaData)
            m_metaData = SubProject::cloneMetaData(*other.m_metaData);
    }

    KeyFrame& operator=(KeyFrame const&) = delete;
    ~KeyFrame() override = default;

    KeyFrame<T>* clone() const override { return new KeyFrame<T>(*this); }

    RationalTime time() const { return m_time; }
    // Changes only the stored time. A map keyed by time keeps its old key, so the keyframe must be
    // re-keyed there and any search index over that map invalidated.
    void setTime(RationalTime time) { m_time = time; }

    const T& value() const { return m_value; }
    void setValue(const T& value) { m_value = value; }
    operator T() const { return m_value; }

    // Counted back from the keyframe's time: at time 10 with length 3 the lead-in starts at 7, and
    // Parameter treats 8 as covered but 7 as free.
    RationalTime leadInLength() const { return m_leadInLength; }
    void setLeadInLength(RationalTime length) { m_leadInLength = length; }

    std::shared_ptr<Interpolater<T>> interpolater() const { return m_interpolater; }
    void setInterpolater(std::shared_ptr<Interpolater<T>> interpolater) {
        m_interpolater = std::move(interpolater);
    }

    std::weak_ptr<const ThreadSafe> projectMutex() const override { return m_lockHolder; }

    // Replaces any existing map, so a pointer taken earlier from metaDataPtr dangles afterwards.
    void generateMetaDataMap() const override { m_metaData = std::make_unique<MetaDataMap>(); }
    MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

    void xmlName(XMLOptions& options) const override { options.outStream() << "Keyframe"; }

    void xmlAttributes(XMLOptions& options) const override {
        std::ostream& out = options.outStream();
        out << " time=\"" << m_time << "\"";
        out << " value=\"" << xml_representation(m_value) << "\"";
        out << " leadInLength=\"" << m_leadInLength << "\"";
        // A keyframe without its own interpolator leaves the attribute out.
        if (m_interpolater)
            out << " interpolater=\"" << xml_representation(m_interpolater) << "\"";
    }

    void xmlBody(XMLOptions& options, int indent) const override { metaDataXML(options, indent); }

private:
    RationalTime m_time;
    T m_value;
    RationalTime m_leadInLength;
    std::shared_ptr<Interpolater<T>> m_interpolater;
    std::weak_ptr<const ThreadSafe> m_lockHolder;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

} // namespace VtMediaLib
