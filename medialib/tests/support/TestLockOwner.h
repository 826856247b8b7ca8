// A stand-in project for tests of model objects and lock holders: owns the one
// ReadWriteMutex that objects reach through their weak ThreadSafe reference.
#pragma once

#include "medialib/datatypes/ThreadSafe.h"
#include "support/ReadWriteMutexInspector.h"

#include <memory>

namespace VtTest {

class TestLockOwner : public VtMediaLib::ThreadSafe {
public:
    static std::shared_ptr<TestLockOwner> create() { return std::make_shared<TestLockOwner>(); }
    VtMediaLib::ReadWriteMutex& mutex() const override { return m_mutex; }
    int readHolds() const { return VtMediaLib::ReadWriteMutexInspector(m_mutex).count(); }

private:
    mutable VtMediaLib::ReadWriteMutex m_mutex;
};

} // namespace VtTest
