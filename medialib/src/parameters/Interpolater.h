// Base of the interpolators: decides a parameter's value between two
// neighbouring keyframes. Immutable after construction and shared through
// std::shared_ptr by keyframes and interpolator parameters; any thread may call.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/parameters/InterpolationTraits.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace VtMediaLib {

template <class T> class Interpolater : public VtObject {
public:
    explicit Interpolater(std::string const& code) : m_name(code) {}
    ~Interpolater() override = default;

    // The code a project document names this interpolator by ("linr", "left", ...).
    std::string name() const { return m_name; }

    // a and t0 belong to the keyframe before t, b and t1 to the one after it;
    // leadIn is the later keyframe's lead-in length. Equal values are returned
    // as they are, without blending.
    virtual T interpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                          RationalTime leadIn) const {
        if (InterpolationTraits<T>::equal(a, b))
            return a;
        return doInterpolate(a, b, t0, t1, t, leadIn);
    }

    virtual T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                            RationalTime leadIn) const = 0;

    // Position of t between t0 and t1, neither clamped nor checked.
    double calcRatio(RationalTime t0, RationalTime t1, double t) const {
        double const d0 = t0.asDouble();
        return (t - d0) / (t1.asDouble() - d0);
    }

    // The interpolator that a code read from a document names; throws
    // VtMediaLibException for an unknown code. Defined in InterpolaterCodes.h.
    static std::shared_ptr<Interpolater<T>> stringToInterpolater(std::string const& code);
    // The same for a whole code word of a document, "leadin-" before another code included (one
    // such prefix). Defined in InterpolaterCodes.h.
    static std::shared_ptr<Interpolater<T>> fromDocumentWord(std::string const& word);

private:
    std::string m_name;
};

} // namespace VtMediaLib
