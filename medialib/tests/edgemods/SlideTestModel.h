// A visual clip and a timeline for tests of the slide edge functions: the clip
// has a natural size, a four-element crop, a scale and a fixed transform; the
// timeline has canvas width and height attributes. Times pass unchanged.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/CanvasSizeSource.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/VectorParam.h"
#include "support/FakeTimelineModel.h"

#include <memory>

namespace VtMediaLibTest {

class SlideTestClip : public FakeMedia, public VisualMediaGeometrySource {
public:
    explicit SlideTestClip(std::shared_ptr<FakeProject const> project, double width = 320,
                           double height = 240)
        : FakeMedia(project), crop(std::make_shared<VectorParam>(project, 4, "geometryCrop", nullptr)),
          scaleParam(std::make_shared<VectorParam>(project, 3, "scale", nullptr)), naturalWidth(width),
          naturalHeight(height) {
        for (int i = 0; i < 4; ++i)
            crop->at(i)->addKeyFrame(RationalTime(0), 0.0, RationalTime(0));
        for (int i = 0; i < 3; ++i)
            scaleParam->at(i)->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    }

    float width(SafeRational) const override { return static_cast<float>(naturalWidth); }
    float height(SafeRational) const override { return static_cast<float>(naturalHeight); }
    std::shared_ptr<VectorParam const> geometryCropParam() const override { return crop; }
    std::shared_ptr<VectorParam const> scale() const override { return scaleParam; }
    TransformMatrix transformAtTime(SafeRational) const override { return transform; }

    std::shared_ptr<VectorParam> crop;
    std::shared_ptr<VectorParam> scaleParam;
    double naturalWidth;
    double naturalHeight;
    TransformMatrix transform;
};

// The timeline is a CanvasSizeSource itself; the test answers its own attributes.
class SlideTestTimeline : public FakeTimeline {
public:
    explicit SlideTestTimeline(std::shared_ptr<FakeProject const> project, float canvasWidth = 640,
                               float canvasHeight = 480)
        : width(std::make_shared<Attribute<float>>(canvasWidth, project)),
          height(std::make_shared<Attribute<float>>(canvasHeight, project)) {}

    std::shared_ptr<Attribute<float> const> attributeWidth() const override { return width; }
    std::shared_ptr<Attribute<float> const> attributeHeight() const override { return height; }

    std::shared_ptr<Attribute<float>> width;
    std::shared_ptr<Attribute<float>> height;
};

} // namespace VtMediaLibTest
