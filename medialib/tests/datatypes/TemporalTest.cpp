/*
 * Checks that the base class builds a time range from the start and duration of a derived class,
 * using a small subclass with fixed times that logs both calls.
 */
#include "medialib/datatypes/Temporal.h"

#include <gtest/gtest.h>
#include <string>

using VtMediaLib::Range;
using VtMediaLib::Temporal;

namespace {

class FakeTemporal : public Temporal {
public:
    FakeTemporal(long long start, long long duration) : m_start(start), m_duration(duration) {}

    long long startTime() const override {
        m_calls += "start ";
        return m_start;
    }
    long long endTime() const override { return m_start + m_duration; }
    long long duration() const override {
        m_calls += "duration ";
        return m_duration;
    }

    mutable std::string m_calls;

private:
    long long m_start;
    long long m_duration;
};

} // namespace

TEST(Temporal, TimeRangeIsMadeFromStartAndDuration) {
    FakeTemporal const object(30, 60);
    EXPECT_EQ(object.timeRange(), Range<long long>(30, 60));
    // Each value is asked for once, duration first. endTime writes no entry, so a call to it would
    // not show here.
    EXPECT_EQ(object.m_calls, "duration start ");
}
