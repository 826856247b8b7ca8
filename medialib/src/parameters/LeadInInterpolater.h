// Holds the earlier keyframe's value until the later keyframe's lead-in begins,
// then runs the wrapped interpolator over the lead-in only. A new object per
// use; immutable; any thread may call.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Interpolater.h"

#include <memory>

namespace VtMediaLib {

template <class T> class LeadInInterpolater : public Interpolater<T> {
public:
    explicit LeadInInterpolater(std::shared_ptr<Interpolater<T>> wrapped)
        : Interpolater<T>("leadin-" + requireWrapped(wrapped)->name()), m_wrapped(std::move(wrapped)) {}

    std::shared_ptr<Interpolater<T>> wrapped() const { return m_wrapped; }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)t0;
        const RationalTime start = t1 - leadIn;
        if (start.asDouble() <= t)
            return m_wrapped->interpolate(a, b, start, t1, t, RationalTime(0));
        return a;
    }

private:
    static std::shared_ptr<Interpolater<T>> const& requireWrapped(std::shared_ptr<Interpolater<T>> const& w) {
        if (!w)
            throw VtMediaLibException("lead-in interpolater needs an interpolater to wrap");
        return w;
    }

    std::shared_ptr<Interpolater<T>> m_wrapped;
};

} // namespace VtMediaLib
