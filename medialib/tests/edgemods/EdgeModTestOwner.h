// An owner of edge modifications for tests: `duration` ticks long, parameter
// time = t / scalar, with one double parameter "level" (and "other"), holding
// its store and forwarding to it.
#pragma once

#include "medialib/datatypes/Temporal.h"
#include "medialib/edgemods/DefaultEdgeModifiable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parametric.h"

#include <memory>

namespace EdgeModsTest {

using namespace VtMediaLib;

class EdgeModTestOwner : public Parametric, public Temporal {
public:
    // Members initialise in declaration order, so m_lock, declared last, moves from lock after
    // level and other have been built with it. The store is handed this while the owner is still
    // under construction; length and scalar get their defaults after that.
    explicit EdgeModTestOwner(std::weak_ptr<const ThreadSafe> lock)
        : level(std::make_shared<InterpolatingParam<double>>(lock, "level", nullptr)),
          other(std::make_shared<InterpolatingParam<double>>(lock, "other", nullptr)),
          store(DefaultEdgeModifiable::create(this, this, nullptr)), m_lock(std::move(lock)) {
        // One key frame at time 0 gives both parameters a value of 1 before a test touches them.
        level->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
        other->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    }

    unsigned xmlIdent(XMLOptions&) const override { return 0; }
    SafeRational rationalScalar() const override { return scalar; }
    int numParameters() const override { return 2; }
    // Builds a new list on every call around the same two shared parameters, so its size has to
    // agree with numParameters.
    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = std::make_unique<ParameterList>(m_lock);
        list->push_back(level);
        list->push_back(other);
        return list;
    }
    // The inverse of fromParameterTime: with scalar 2, tick 10 becomes parameter time 5, and 5
    // goes back to 10. The parameter passed in makes no difference.
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override { return t / scalar; }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return t.asRational() * scalar;
    }
    SafeRational fromGlobalToParametricTime(SafeRational t) const override { return t; }
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override { return t; }

    long long startTime() const override { return 0; }
    // Equals the duration because the start is fixed at 0; a test that assigns length moves both
    // at once.
    long long endTime() const override { return length; }
    long long duration() const override { return length; }

    std::shared_ptr<InterpolatingParam<double>> level;
    std::shared_ptr<InterpolatingParam<double>> other;
    std::unique_ptr<DefaultEdgeModifiable> store;
    long long length = 10;
    SafeRational scalar = 1;

private:
    std::weak_ptr<const ThreadSafe> m_lock;
};

} // namespace EdgeModsTest
