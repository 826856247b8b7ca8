// A fixed-size, ordered set of interpolating double parameters animating one
// compound value (a position, a scale, a crop); element i is named after the
// vector followed by i. Owned through std::shared_ptr by its owner; the vector
// and its elements live under one lock: the elements lock on their own, a copy
// takes it once for the whole vector.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/DeferredNameAttribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class VectorParam : public SubProject, public Cloneable, public Identified {
public:
    VectorParam(std::weak_ptr<const ThreadSafe> threadSafe, int count, std::string const& name,
                Scalable* scalable);
    VectorParam(VectorParam const& other);
    VectorParam& operator=(VectorParam const&) = delete;
    ~VectorParam() override;

    int numDimensions() const;
    // Throws IndexException for an index outside 0 to numDimensions() - 1.
    std::shared_ptr<InterpolatingParam<double>> at(int i);
    std::shared_ptr<InterpolatingParam<double> const> at(int i) const;

    // Reaches every element; the vector keeps no pointer of its own.
    void setScalable(Scalable* s);

    std::weak_ptr<const ThreadSafe> projectMutex() const override;
    ReadWriteMutex& mutex() const override;
    // A vector keeps no metadata of its own: metaDataPtr() is always null and
    // generateMetaDataMap() throws VtMediaLibException.
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    VectorParam* clone() const override;
    // The same copy as clone() gives, made with its count in one allocation.
    std::shared_ptr<VectorParam> sharedCopy() const;

    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::vector<std::shared_ptr<InterpolatingParam<double>>> m_elements;
    DeferredNameAttribute m_name;
    std::weak_ptr<const ThreadSafe> m_lockHolder;
};

} // namespace VtMediaLib
