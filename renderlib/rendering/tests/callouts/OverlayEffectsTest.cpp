// Callouts and text boxes drawn through the interface the visual track uses, with real model
// effects on the clips: the filter effects change the drawn picture, drop shadows land beside it.
#include "CalloutTestSupport.h"
#include "EffectTestSupport.h"
#include "TextTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/callouts/POBlurCallout.h"
#include "rendering/callouts/POCallout.h"
#include "rendering/callouts/POHighlightCallout.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/text/POTextBox.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using VtMediaLib::Callout;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::POVisualMedia;
using VtRenderLib::ProjectRenderInfo;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;
using Values = std::vector<std::pair<std::string, double>>;

Values shadowValues() {
    return {{"blur", 1.0},        {"color-red", 0.2}, {"color-green", 0.4}, {"color-blue", 0.6},
            {"color-alpha", 1.0}, {"opacity", 1.0},   {"offset", 100.0},    {"angle", 0.0}};
}

class OverlayEffectsTest : public VtRenderLibTest::EffectTest {
protected:
    void TearDown() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        EffectTest::TearDown();
    }

    // A callout of an opaque rectangle of the colour, width x height, centred.
    std::shared_ptr<Callout> rectangleCallout(double const* colour, double width, double height) const {
        refcount_ptr<VectorNode> root(build.node("group", nullptr, {}));
        // An invisible ellipse gives the drawing its extent.
        VectorNode* extent = build.node("ellipse", root.get(),
                                        {{"center-x", 0},
                                         {"center-y", 0},
                                         {"radius-x", width / 2},
                                         {"radius-y", height / 2},
                                         {"fill-opacity", 0},
                                         {"stroke-opacity", 0}});
        (void)extent;
        VectorNode* rect =
            build.node("rect", root.get(),
                       {{"x", -width / 2}, {"y", -height / 2}, {"width", width}, {"height", height}});
        char const* names[] = {"red", "green", "blue", "opacity"};
        for (int i = 0; i < 4; ++i) {
            rect->addValue<double>(build.lock(), std::string("fill-") + names[i], colour[i]);
            rect->addValue<double>(build.lock(), std::string("stroke-") + names[i], i == 3 ? 0.0 : colour[i]);
        }
        std::shared_ptr<Callout> clip(Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
        clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
        return clip;
    }

    std::shared_ptr<VtMediaLib::GenericEffect>
    effect(std::string const& name, Values const& values,
           std::weak_ptr<VtMediaLib::ThreadSafe const> const& lock) {
        auto made = std::make_shared<VtMediaLib::GenericEffect>(name, lock);
        for (auto const& [parameter, value] : values)
            setValue(*made, parameter, value);
        return made;
    }

    // A cleared 400 x 100 target, origin in its middle, blending premultiplied colours.
    void target() {
        m_target = std::make_unique<VtRenderLibTest::PlainFramebuffer>(400, 100);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        glViewport(0, 0, 400, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-200, 200, -50, 50, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    std::shared_ptr<POVisualMedia> calloutObject(std::shared_ptr<Callout const> const& clip) {
        return VtRenderLib::POCallout::create(clip, m_shared, m_track);
    }

    // Pixels in the rectangle [x0, x1) x [y0, y1) of the target that the test accepts.
    template <typename Accept> static int count(int x0, int x1, int y0, int y1, Accept accept) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += accept(readPixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool near(Rgba const& a, Rgba const& b) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(int{a[i]} - int{b[i]}) > 3)
                return false;
        return true;
    }

    VtRenderLibTest::DrawingBuilder build;
    std::shared_ptr<VtRenderLib::VisualTrackCachedData> m_track =
        VtRenderLib::VisualTrackCachedData::create();
    std::unique_ptr<VtRenderLibTest::PlainFramebuffer> m_target;
};

// Sepia at full intensity turns opaque black into its dark tone (51, 12, 0); a colour adjustment
// left neutral and no effect at all leave the black as it is.
TEST_F(OverlayEffectsTest, ACalloutIsDrawnThroughItsFilterEffects) {
    struct Case {
        char const* effect;
        Values values;
        Rgba expected;
    };
    std::vector<Case> const cases = {
        {"", {}, {0, 0, 0, 255}},
        {"Sepia", {{"intensity", 1.0}}, {51, 12, 0, 255}},
    };
    double const black[4] = {0, 0, 0, 1};
    for (Case const& c : cases) {
        std::shared_ptr<Callout> const clip = rectangleCallout(black, 60, 40);
        if (*c.effect)
            clip->addEffect(effect(c.effect, c.values, build.lock()));
        std::shared_ptr<POVisualMedia> const object = calloutObject(clip);
        target();
        object->render(0, nullptr, ProjectRenderInfo());
        EXPECT_TRUE(near(readPixel(200, 50), c.expected))
            << c.effect << ": "
            << VtRenderLibTest::show(VtRenderLibTest::Pixel{readPixel(200, 50)[0], readPixel(200, 50)[1],
                                                            readPixel(200, 50)[2], readPixel(200, 50)[3]});
        // Outside the rectangle nothing is drawn.
        EXPECT_EQ(readPixel(200 + 40, 50)[3], 0) << c.effect;
    }
}

// An effect added while the object exists is drawn from the next frame on.
TEST_F(OverlayEffectsTest, AnEffectAddedToADrawnCalloutShowsInTheNextFrame) {
    double const black[4] = {0, 0, 0, 1};
    std::shared_ptr<Callout> const clip = rectangleCallout(black, 60, 40);
    std::shared_ptr<POVisualMedia> const object = calloutObject(clip);
    target();
    object->render(0, nullptr, ProjectRenderInfo());
    EXPECT_TRUE(near(readPixel(200, 50), {0, 0, 0, 255}));
    clip->addEffect(effect("Sepia", {{"intensity", 1.0}}, build.lock()));
    target();
    object->render(1, nullptr, ProjectRenderInfo());
    EXPECT_TRUE(near(readPixel(200, 50), {51, 12, 0, 255}));
}

// A drop shadow 100 units to the right: the callout's picture stays in the middle, the shadow's
// colour fills the place beside it, which stays empty without the effect.
TEST_F(OverlayEffectsTest, ACalloutWithADropShadowDrawsTheShadowBesideIt) {
    double const white[4] = {1, 1, 1, 1};
    for (bool withShadow : {false, true}) {
        std::shared_ptr<Callout> const clip = rectangleCallout(white, 60, 40);
        if (withShadow)
            clip->addEffect(effect("DropShadow", shadowValues(), build.lock()));
        std::shared_ptr<POVisualMedia> const object = calloutObject(clip);
        target();
        object->render(0, nullptr, ProjectRenderInfo());
        EXPECT_TRUE(near(readPixel(200, 50), {255, 255, 255, 255})) << withShadow;
        // The shadow spans x 70 to 130 from the middle; the picture ends at 30.
        Rgba const shadow = readPixel(200 + 100, 50);
        if (withShadow)
            EXPECT_TRUE(near(shadow, {51, 102, 153, 255}))
                << shadow[0] << " " << shadow[1] << " " << shadow[2];
        else
            EXPECT_EQ(shadow[3], 0);
        EXPECT_EQ(readPixel(200 + 50, 50)[3], 0) << withShadow;
    }
}

// A text box of the real project (120 x 40, black DejaVu Sans text) with its effects added by a
// command as the editor adds them.
class TextBoxEffectsTest : public OverlayEffectsTest {
protected:
    void SetUp() override {
        OverlayEffectsTest::SetUp();
        m_textBox = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(
            m_kinds.place(VtTest::ClipKind::TextBox, 0, 0, 90));
        ASSERT_NE(m_textBox, nullptr);
        using Cmd = VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::LeftParameter<std::string>>;
        ASSERT_TRUE(m_kinds.execute(Cmd::create(m_textBox->text(), VtMediaLib::RationalTime(0),
                                                VtRenderLibTest::dejaVuRtf("\\fs48 MMMM MMMM"))));
    }
    void add(std::string const& name, Values const& values) {
        auto const made = effect(name, values, std::weak_ptr<VtMediaLib::ThreadSafe const>(m_kinds.project));
        auto const target = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(m_textBox);
        m_kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addEffect(target, made); });
    }
    std::unique_ptr<VtRenderLib::POTextBox> object() {
        return std::unique_ptr<VtRenderLib::POTextBox>(
            VtRenderLib::POTextBox::create(m_textBox, m_shared, m_track));
    }

    VtTest::RealKindsProject m_kinds;
    std::shared_ptr<VtMediaLib::TextBox const> m_textBox;
};

// The box spans x 140 to 260 of the target: its ink is black without effects and toned with sepia.
TEST_F(TextBoxEffectsTest, ATextBoxIsDrawnThroughItsFilterEffects) {
    auto const black = [](Rgba const& p) { return p[3] == 255 && p[0] < 4 && p[1] < 4 && p[2] < 4; };
    auto const toned = [&](Rgba const& p) { return near(p, {51, 12, 0, 255}); };
    {
        std::unique_ptr<VtRenderLib::POTextBox> const box = object();
        target();
        box->render(0, nullptr, ProjectRenderInfo());
        EXPECT_GT(count(140, 260, 30, 70, black), 20);
        EXPECT_EQ(count(140, 260, 30, 70, toned), 0);
    }
    add("Sepia", {{"intensity", 1.0}});
    std::unique_ptr<VtRenderLib::POTextBox> const box = object();
    target();
    box->render(0, nullptr, ProjectRenderInfo());
    EXPECT_EQ(count(140, 260, 30, 70, black), 0);
    EXPECT_GT(count(140, 260, 30, 70, toned), 20);
}

TEST_F(TextBoxEffectsTest, ATextBoxWithADropShadowDrawsTheShadowBesideIt) {
    auto const shadowInk = [](Rgba const& p) { return p[3] > 128 && p[2] > p[1] && p[1] > p[0]; };
    {
        std::unique_ptr<VtRenderLib::POTextBox> const box = object();
        target();
        box->render(0, nullptr, ProjectRenderInfo());
        EXPECT_EQ(count(262, 400, 0, 100, [](Rgba const& p) { return p[3] > 0; }), 0);
    }
    add("DropShadow", shadowValues());
    std::unique_ptr<VtRenderLib::POTextBox> const box = object();
    target();
    box->render(0, nullptr, ProjectRenderInfo());
    // The shadow of the text lies 100 to the right, beyond the box's right edge at 260.
    EXPECT_GT(count(262, 400, 0, 100, shadowInk), 20);
}

// What the visual track asks of each object through the common interface.
TEST_F(TextBoxEffectsTest, EachObjectAnswersTheCommonInterface) {
    double const colour[4] = {1, 0, 0, 1};
    struct Case {
        char const* name;
        std::shared_ptr<POVisualMedia> object;
        bool editable;
        bool clickThrough;
        bool picture;
    };
    std::shared_ptr<Callout> const blurClip = rectangleCallout(colour, 60, 40);
    std::shared_ptr<POVisualMedia> const textBox = std::shared_ptr<POVisualMedia>(object().release());
    std::vector<Case> const cases = {
        {"callout", calloutObject(rectangleCallout(colour, 60, 40)), true, true, true},
        {"blur", VtRenderLib::POBlurCallout::create(blurClip, m_shared, m_track), false, false, true},
        {"highlight",
         VtRenderLib::POHighlightCallout::create(rectangleCallout(colour, 60, 40), m_shared, m_track), false,
         false, true},
        {"text box", textBox, true, false, false},
    };
    VtMediaLib::Quad const quad(VtMediaLib::Point(0, 0, 0), VtMediaLib::Point(0, 10, 0),
                                VtMediaLib::Point(20, 10, 0), VtMediaLib::Point(20, 0, 0));
    testing::internal::CaptureStderr();
    for (Case const& c : cases) {
        EXPECT_EQ(c.object->editableText() != nullptr, c.editable) << c.name;
        EXPECT_EQ(c.object->canClickThroughTransparency(), c.clickThrough) << c.name;
        EXPECT_EQ(c.object->textureAtTime(0) != nullptr, c.picture) << c.name;
        VtMediaLib::Quad const hit = c.object->modifiedHitTestQuadAtTime(quad, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(hit.at(i), quad.at(i)) << c.name << " corner " << i;
        c.object->prepareToExitRendering();
    }
    testing::internal::GetCapturedStderr();
}

// The blur reads the frame beneath it from the framebuffer it is given; without one it refuses.
TEST_F(OverlayEffectsTest, ABlurCalloutWithoutAFramebufferIsRefused) {
    refcount_ptr<VectorNode> root(
        build.node("blur-rectangle", nullptr, {{"width", 80}, {"height", 60}, {"radius", 0.1}}));
    std::shared_ptr<Callout> const clip(Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
    clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    std::shared_ptr<POVisualMedia> const blur = VtRenderLib::POBlurCallout::create(clip, m_shared, m_track);
    target();
    EXPECT_THROW(blur->render(0, nullptr, ProjectRenderInfo()), VtRenderLib::VtRenderLibException);
    EXPECT_EQ(readPixel(200, 50)[3], 0);
}

// The editing interface handed out by a text box moves the selection that is drawn.
TEST_F(TextBoxEffectsTest, TheEditingInterfaceOfATextBoxSetsTheDrawnSelection) {
    std::unique_ptr<VtRenderLib::POTextBox> const box = object();
    std::shared_ptr<VtRenderLib::POTextEditable> const editable = box->editableText();
    ASSERT_NE(editable, nullptr);
    editable->setDrawSelection(true);
    editable->setSelectedRange(VtRenderLib::TextRange{2, 0});
    EXPECT_TRUE(box->impl()->updateSourceImage(1, 1, 0));
    EXPECT_FALSE(box->impl()->updateSourceImage(1, 1, 0));
    EXPECT_EQ(box->impl()->insertionRects().size(), 1u);
    editable->setSelectedRange(VtRenderLib::TextRange{0, 4});
    EXPECT_TRUE(box->impl()->updateSourceImage(1, 1, 0));
    EXPECT_TRUE(box->impl()->insertionRects().empty());
}

} // namespace
