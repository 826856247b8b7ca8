// What a project offers the model objects that need its edit rate (the source bin making sources,
// project assets, screen-recording metadata): ticks per second as a fraction in lowest terms.
// Objects hold their project weakly through it. Any thread may call it.
#pragma once

#include <boost/rational.hpp>
#include <cstdint>

namespace VtMediaLib {

class ProjectEditRate {
public:
    // Ticks per second; the denominator is never 0.
    using EditRate = boost::rational<std::uint32_t>;

    virtual ~ProjectEditRate() = default;

    virtual EditRate editRate() const = 0;
};

} // namespace VtMediaLib
