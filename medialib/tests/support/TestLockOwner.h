// A minimal lock owner standing in for the project in tests of lock holders.
#pragma once

#include "datatypes/ThreadSafe.h"

#include "support/ReadWriteMutexInspector.h"

namespace VtTest {

class TestLockOwner : public VtMediaLib::ThreadSafe {
public:
    VtMediaLib::ReadWriteMutex& mutex() const override { return m_mutex; }
    int readHolds() const { return VtMediaLib::ReadWriteMutexInspector(m_mutex).count(); }

private:
    mutable VtMediaLib::ReadWriteMutex m_mutex;
};

} // namespace VtTest
