// Small picture clip kinds for tests: a 640 x 480 still image and a 640 x 480 video, each with
// the parameter list every visual clip builds.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ImageMedia.h"
#include "medialib/timeline/VideoMedia.h"
#include "support/TestLockOwner.h"

#include <memory>

namespace VtClipTest {

using namespace VtMediaLib;

// Supplies the picture size, dispatch, ident and parameter answers on top of ImageMedia or
// VideoMedia, so that the kinds below add only what differs. The inherited constructors pass
// arguments straight to Base, but Media is a virtual base and has to be built by the most derived
// class.
template <class Base> class PictureKind : public Base {
public:
    using Base::Base;

    float width(SafeRational) const override { return 640.0f; }
    float height(SafeRational) const override { return 480.0f; }
    Range<double> visualMediaRange() const override { return this->mediaRange(); }
    void receiveDispatcher(ConstMediaDispatcher*) const override {}
    void receiveDispatcher(MediaDispatcher*) override {}
    void xmlOfAttributes(XMLOptions& options, int indent) const override {
        this->identAttribute()->toXML(options, indent, "name=\"ident\"");
    }
    // The order of the entries matters: VisualMediaImplTest expects the transformer's values at 0
    // to 14, the source crop at 15, the geometry crop at 19, opacity at 23 and toc at 24.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override {
        auto list = std::make_unique<Parametric::ParameterList>(this->projectMutex());
        Transformer::addTransformerParametersToParameters(this, list.get());
        Parametric::addVectorParamToParameters(this->sourceCropParam(), list.get());
        Parametric::addVectorParamToParameters(this->geometryCropParam(), list.get());
        list->push_back(this->opacity());
        list->push_back(this->toc());
        return list;
    }
};

class TestImage : public PictureKind<ImageMedia> {
public:
    TestImage(std::shared_ptr<VtTest::TestLockOwner> const& lock, long long mediaStart, long long duration)
        : Media(), PictureKind<ImageMedia>(mediaStart, duration, 0.0, 1.0, lock) {}
    // Media(other) has to be named: a virtual base left out of a copy constructor's list is
    // default-constructed, and the copy would lose its Media state.
    TestImage(TestImage const& other) : Media(other), PictureKind<ImageMedia>(other) {}
    TestImage* clone() const override { return new TestImage(*this); }
};

class TestVideo : public PictureKind<VideoMedia> {
public:
    TestVideo(std::shared_ptr<VtTest::TestLockOwner> const& lock, Range<long long> range, double minStart = 0,
              double maxEnd = 1000)
        : Media(), PictureKind<VideoMedia>(range, minStart, maxEnd, lock) {}
    TestVideo(TestVideo const& other) : Media(other), PictureKind<VideoMedia>(other) {}
    TestVideo* clone() const override { return new TestVideo(*this); }
    std::shared_ptr<ImageMedia> grabFrame(double) override { return nullptr; }
    // Adds the media start to the clip time divided by the scalar. With a start of 10 and a scalar
    // of 2, clip time 6 gives 10 + 6 / 2 = 13.
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override {
        return rationalMediaRange().start() + t / rationalScalar();
    }
    // Inverse of toParameterTime, so the two must change together: 13 goes back to (13 - 10) * 2 =
    // 6.
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return (t.asRational() - rationalMediaRange().start()) * rationalScalar();
    }
};

} // namespace VtClipTest
