/*
 * Builds a blur effect from two float parameters and exposes them in two lists, one for writing
 * and one for lookup. A new parameter has to be added to both lists, the count and the copy
 * constructor.
 */
#include "medialib/effects/Blur.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtMediaLib {

Blur::Blur(std::weak_ptr<const ThreadSafe> lockHolder)
    : Effect("Blur", lockHolder),
      m_intensity(std::make_shared<InterpolatingParam<float>>(lockHolder, "intensity", nullptr)),
      m_foo(std::make_shared<InterpolatingParam<float>>(lockHolder, "foo", nullptr)) {}

// Cloning the parameters keeps a change to the copy from reaching the original, which sharing the
// pointers would allow.
Blur::Blur(Blur const& other)
    : Effect(other), m_intensity(sharedClone(other.m_intensity)), m_foo(sharedClone(other.m_foo)) {}

Blur* Blur::clone() const {
    // The copy constructor takes no lock of its own, so the read lock is held here until both
    // parameters are copied.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new Blur(*this);
}

int Blur::numParameters() const {
    return 2;
}

std::list<ParameterInterface const*> Blur::parameters() const {
    return {m_intensity.get(), m_foo.get()};
}

std::unique_ptr<Parametric::ParameterList> Blur::parameterVector() const {
    auto list = std::make_unique<ParameterList>(projectMutex());
    list->push_back(m_foo);
    list->push_back(m_intensity);
    return list;
}

SafeRational Blur::rationalScalar() const {
    return SafeRational(1);
}

void Blur::xmlName(XMLOptions& options) const {
    options.outStream() << "Blur";
}

} // namespace VtMediaLib
