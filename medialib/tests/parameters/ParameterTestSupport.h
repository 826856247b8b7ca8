// Small fixtures shared by the parameter tests: a lock owner standing in for the
// project, an observer that counts notifications, and an XML writer helper.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/Scalable.h"

#include <memory>
#include <sstream>
#include <string>

namespace VtMediaLibTest {

class TestLockOwner : public VtMediaLib::ThreadSafe {
public:
    VtMediaLib::ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    mutable VtMediaLib::ReadWriteMutex m_mutex;
};

class CountingObserver : public VtMediaLib::Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

class FixedScalable : public VtMediaLib::Scalable {
public:
    explicit FixedScalable(VtMediaLib::SafeRational scalar) : m_scalar(scalar) {}
    VtMediaLib::SafeRational rationalScalar() const override { return m_scalar; }

private:
    VtMediaLib::SafeRational m_scalar;
};

// The element of one object written at the given indent, in a fresh write.
inline std::string xmlOf(VtMediaLib::XMLable const& object, int indent = 0, std::string const& extra = "") {
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    object.toXML(options, indent, extra);
    return out.str();
}

} // namespace VtMediaLibTest
