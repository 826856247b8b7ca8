// The shared count of commands sent and not yet taken, used by the blocking
// (Boost) channel: a 4-byte shared-memory object changed only atomically.
// Each instance maps the object for as long as it lives; one thread uses it.
#pragma once

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <cstdint>
#include <string>

namespace VtRecorderIPC::internal {

class MessageCounter {
public:
    // Removes any object of that name, creates it private to this user and
    // writes 0. On failure the name is removed and the exception propagates.
    static void create(std::string const& name);

    // Opens and maps the existing counter.
    explicit MessageCounter(std::string const& name);

    void post();
    // Lowers the count by one, yielding the processor while it is 0.
    void take();
    std::uint32_t value() const;

private:
    boost::interprocess::shared_memory_object m_object;
    boost::interprocess::mapped_region m_region;
};

} // namespace VtRecorderIPC::internal
