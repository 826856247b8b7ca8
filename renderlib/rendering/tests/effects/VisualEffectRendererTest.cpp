/*
 * Checks which effects of a clip are drawn at a given time, in what order, and what the renderer
 * returns for a picture. A test edits the clip through project commands, before or after it makes
 * the renderer, then hands a test picture to the renderer and looks at the returned texture, the
 * rewritten params and the GL state. The ordering tests call static methods and need no renderer.
 * Calls share the default time of 30, so a repeated call can be answered from the cache unless it
 * is forced or the effects have changed.
 */
#include "rendering/effects/VisualEffectRenderer.h"

#include "EffectTestSupport.h"
#include "ScreenRecordingFixture.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::CommandHandler;

// The pictures are as large as the recording, so sizes that come back from the renderer can be
// compared with these.
constexpr int kW = ScreenRecordingFixture::kWidth;
constexpr int kH = ScreenRecordingFixture::kHeight;
Rgbaf const kBlack{0, 0, 0, 1};
// Sepia at full intensity over opaque black.
Rgbaf const kToned{51 / 255.0, 12 / 255.0, 0, 1};

// A renderer for a real screen-recording clip of a real project, whose effects the test changes
// with the project's commands as the editor does.
class VisualEffectRendererTest : public EffectTest {
protected:
    // The renderer is not made here, since some tests need the effects on the clip before it
    // exists and others add them afterwards.
    void SetUp() override {
        EffectTest::SetUp();
        clip = recording.clip();
    }
    void TearDown() override {
        // The fixture's members would only be destroyed after TearDown, so the renderer is dropped
        // here, while what the base class set up still stands.
        renderer.reset();
        EffectTest::TearDown();
    }
    void makeRenderer() {
        // Each renderer gets new cached data, so its first frame cannot come from an earlier
        // renderer's cache.
        renderer = std::make_unique<VisualEffectRenderer>(m_shared, clip, VisualTrackCachedData::create());
    }
    // Runs a change as a project command. The lambdas passed in capture locals by reference, so
    // they are valid only for a change that runs before this call returns.
    void edit(std::function<void(CommandHandler&)> change) {
        recording.project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(change)));
    }
    std::shared_ptr<VtMediaLib::Effectable const> effectable() const {
        return std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    }
    // Sets the values while the effect is still unattached, so that the clip sees one change, the
    // addition. The returned pointer is the very object handed to the clip, which lets tests
    // compare by identity, edit it or remove it later.
    std::shared_ptr<VtMediaLib::GenericEffect>
    add(std::string const& name, std::vector<std::pair<std::string, double>> const& values = {}) {
        auto effect = std::make_shared<VtMediaLib::GenericEffect>(
            name, std::weak_ptr<VtMediaLib::ThreadSafe const>(recording.project));
        for (auto const& [parameter, value] : values)
            setValue(*effect, parameter, value);
        addModel(effect);
        return effect;
    }
    void addModel(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        edit([&](CommandHandler& h) { h.addEffect(effectable(), effect); });
    }
    void remove(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        edit([&](CommandHandler& h) { h.removeEffect(effectable(), effect); });
    }

    // The renderer's answer for the picture at the time; params describe the picture as the clip
    // renderer hands it in.
    GLuint apply(TestPicture const& picture, TextureEffectParams& params, bool force = false,
                 long long time = 30, VisualEffectCursorSideEffects* sideEffects = nullptr) {
        // The params go in by address and are rewritten with the scales and coordinates of the
        // result, so a test that checks them afterwards starts from a fresh set.
        return renderer->applyEffects(picture.texture(), &params, force, time, sideEffects);
    }
    static TextureEffectParams boxParams(bool flipped = false) {
        TextureEffectParams params;
        if (flipped)
            params.setCoordinatesAsFlippedBox(kW, kH);
        else
            params.setCoordinatesAsBox(kW, kH);
        return params;
    }
    std::vector<Rgbaf> read(GLuint texture) {
        m_resultWidth = kW;
        m_resultHeight = kH;
        return readTexture(texture, kW, kH);
    }
    std::vector<std::string> names(VisualEffectRenderer::EffectList const& list) {
        std::vector<std::string> result;
        for (auto const& effect : list)
            result.push_back(effect->name());
        return result;
    }

    // Declared before the clip and the renderer so that it outlives them: members are destroyed in
    // reverse order.
    ScreenRecordingFixture recording;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    std::unique_ptr<VisualEffectRenderer> renderer;
};

TEST_F(VisualEffectRendererTest, EffectsAreAppliedInTheOrderOfTheirKinds) {
    std::vector<std::shared_ptr<VtMediaLib::GenericEffect>> const effects = {
        add("CursorSpotlight"), add("CursorMagnify"),  add("Sepia"),      add("CursorHilight"),
        add("CursorSpotlight"), add("LeftClickRings"), add("DropShadow"), add("Reflection")};
    auto const ordered = VisualEffectRenderer::orderedEffectsAtMediaTime(clip, 30);
    // Indices refer to the order of adding. Of the two spotlights, the one added later (4) comes
    // before the earlier one (0); the other places follow from the kind alone, so the reflection
    // (7) precedes the shadow (6) although it was added after it.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> const expected = {
        effects[3], effects[5], effects[4], effects[0], effects[1], effects[2], effects[7], effects[6]};
    EXPECT_EQ(std::vector<std::shared_ptr<VtMediaLib::Effect const>>(ordered.begin(), ordered.end()),
              expected);
    EXPECT_EQ(names(VisualEffectRenderer::effectsAtMediaTime(clip, 30)).size(), 8u);
}

TEST_F(VisualEffectRendererTest, OnlyEffectsActiveAtTheTimeTakePart) {
    auto const sepia = add("Sepia");
    auto const glow = add("Glow");
    edit([&](CommandHandler& h) {
        // The range starts at 100 and lasts 50, so time 30 lies outside it and 120 inside. Sepia
        // keeps its own range and is active at both times.
        h.changeEffectParameterRange(glow, VtMediaLib::Range<VtMediaLib::RationalTime>(
                                               VtMediaLib::RationalTime(100), VtMediaLib::RationalTime(50)));
    });
    EXPECT_EQ(names(VisualEffectRenderer::orderedEffectsAtMediaTime(clip, 30)),
              std::vector<std::string>{"Sepia"});
    EXPECT_EQ(names(VisualEffectRenderer::orderedEffectsAtMediaTime(clip, 120)),
              (std::vector<std::string>{"Sepia", "Glow"}));
    EXPECT_TRUE(VisualEffectRenderer::orderedEffectsAtMediaTime(recording.clip(), 30).size() == 1);
}

TEST_F(VisualEffectRendererTest, WithoutAnEffectDrawnInTheQuadTheInputComesBackUntouched) {
    makeRenderer();
    TestPicture picture(kW, kH, kBlack);
    TextureEffectParams params = boxParams();
    // A recognisable value: had the call rewritten the params, the 2 would not be there at the
    // end.
    params.setMediaScaleX(2);
    EXPECT_EQ(apply(picture, params), picture.texture());
    add("DropShadow");
    add("Reflection");
    // Shadow and reflection are effects of the clip but are not drawn in the quad, so the renderer
    // still returns the input's own texture.
    EXPECT_EQ(apply(picture, params), picture.texture());
    EXPECT_EQ(params.mediaScaleX(), 2);
    EXPECT_EQ(params.coordinates().width(), kW);
}

// The second call at the same time runs no pass: the picture changed under it is not looked at.
TEST_F(VisualEffectRendererTest, AnUnchangedFrameComesFromTheCache) {
    add("Sepia", {{"intensity", 1.0}});
    makeRenderer();
    TestPicture black(kW, kH, kBlack);
    TextureEffectParams params = boxParams();
    // This scale is saved with the rendered frame. The second call passes 3 and must get 0.5 back,
    // because its texture is the one made for the first call.
    params.setMediaScaleX(0.5);
    VisualEffectCursorSideEffects first, second;
    GLuint const result = apply(black, params, false, 30, &first);
    EXPECT_NE(result, black.texture());
    EXPECT_TRUE(nearColour(at(read(result), 5, 5), kToned));

    TestPicture white(kW, kH, Rgbaf{1, 1, 1, 1});
    TextureEffectParams again = boxParams();
    again.setMediaScaleX(3);
    // The texture name alone would not prove a cache hit, as the renderer can draw into the same
    // texture again. The next check does: a new pass would have left the tone of white there.
    EXPECT_EQ(apply(white, again, false, 30, &second), result);
    EXPECT_TRUE(nearColour(at(read(result), 5, 5), kToned));
    // The saved scales and a box of the framebuffer's size.
    EXPECT_EQ(again.mediaScaleX(), 0.5);
    EXPECT_EQ(again.coordinates().width(), kW);
    EXPECT_EQ(again.coordinates().height(), kH);
    EXPECT_EQ(first, second);

    // The force flag renders anyway.
    TextureEffectParams forced = boxParams();
    // The check below reads the first call's texture again. The forced pass draws into that same
    // texture, so the black picture's tone is gone from it.
    apply(white, forced, true, 30);
    EXPECT_FALSE(nearColour(at(read(result), 5, 5), kToned));
}

TEST_F(VisualEffectRendererTest, AnEditOfTheEffectRendersAgain) {
    auto const sepia = add("Sepia", {{"intensity", 1.0}});
    makeRenderer();
    TestPicture black(kW, kH, kBlack);
    TextureEffectParams params = boxParams();
    GLuint const result = apply(black, params);
    EXPECT_TRUE(nearColour(at(read(result), 5, 5), kToned));
    auto const intensity =
        std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(sepia->parameterWithName("intensity"));
    // Changes the existing key frame at its own time. At intensity 0 sepia leaves black as it is,
    // so a stale frame would still show the tone. The second call has the same time and no force
    // flag, so only the edit can cause the new pass.
    edit([&](CommandHandler& h) {
        h.changeParameterKeyFrame(intensity, intensity->firstKeyFrameTime(), 0.0);
    });
    TextureEffectParams again = boxParams();
    EXPECT_TRUE(nearColour(at(read(apply(black, again)), 5, 5), kBlack));
}

TEST_F(VisualEffectRendererTest, FlippedCoordinatesComeBackFlipped) {
    add("Sepia", {{"intensity", 1.0}});
    makeRenderer();
    TestPicture black(kW, kH, kBlack);
    TextureEffectParams params = boxParams(true);
    apply(black, params);
    EXPECT_TRUE(params.coordinates().textureIsFlipped());
    // The height stays positive: the flip is reported by the flag and not by a negative size.
    EXPECT_EQ(params.coordinates().height(), kH);
}

// The picture goes into the effects and their result comes back unchanged, whether the picture is
// upright (copied as it is) or flipped (turned over on the way in and again on the way out): both
// hold, texel for texel, what the effect alone makes of the upright picture.
TEST_F(VisualEffectRendererTest, TheResultHoldsTheEffectsOwnTexelsUprightOrFlipped) {
    std::vector<std::pair<std::string, double>> const values = {
        {"saturation", 0.4}, {"contrast", 1.3}, {"brightness", 0.1}};
    // Each channel is a whole number of 255ths, which eight bits hold exactly, and the pattern
    // varies along both axes. Texel (5, 0) is 5, 0, 5 and texel (5, 5) is 5, 5, 20, so a shifted
    // or turned copy does not match.
    TestPicture const varied(kW, kH, [](int x, int y) {
        return Rgbaf{(x % 251) / 255.0, (y % 241) / 255.0, ((x + 3 * y) % 199) / 255.0, 1};
    });
    POShaderEffectColorAdjustment alone(m_shared->shaders());
    // The reference is made outside the renderer, from a separate model effect with the same
    // values, so it shares none of the renderer's copying.
    std::vector<Rgbaf> const expected = run(alone, varied, modelEffect("ColorAdjustment", values));
    add("ColorAdjustment", values);
    makeRenderer();
    for (bool const flip : {false, true}) {
        TextureEffectParams params = boxParams(flip);
        // Forced, since both rounds use the same time and effects: otherwise the flipped round
        // would get the upright round's frame from the cache.
        std::vector<Rgbaf> const result = read(apply(varied, params, true));
        ASSERT_EQ(result.size(), expected.size());
        int differing = 0;
        // Texels are compared exactly, without a tolerance, and counted so that a failure gives
        // one number instead of a message for each texel.
        for (std::size_t i = 0; i < result.size(); ++i)
            differing += result[i] == expected[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << (flip ? "flipped" : "upright");
        EXPECT_EQ(params.coordinates().textureIsFlipped(), flip);
    }
    // The effect changed the picture, and its rows differ, so that a copy turned over would show.
    EXPECT_NE(at(expected, 5, 0)[0], 5 / 255.0);
    EXPECT_NE(at(expected, 5, 0), at(expected, 5, kH - 1));
}

TEST_F(VisualEffectRendererTest, EffectsGainAndLoseTheirShaderEffectWithTheClip) {
    // Made before the effects are added. No frame is rendered between an edit and its check, so
    // the renderer has to follow the clip while the command runs.
    makeRenderer();
    auto const sepia = add("Sepia");
    EXPECT_TRUE(renderer->hasShaderEffectFor(sepia));
    remove(sepia);
    EXPECT_FALSE(renderer->hasShaderEffectFor(sepia));
    auto const shadow = add("DropShadow");
    EXPECT_FALSE(renderer->hasShaderEffectFor(shadow));
}

// An effect without a shader effect still counts: the picture is copied into the renderer's own
// framebuffer; the generator's line comes at each synchronisation.
TEST_F(VisualEffectRendererTest, AnEffectWithoutAShaderEffectPassesThePictureThrough) {
    makeRenderer();
    // The capture encloses the addition because the line is printed while the command runs, when
    // the renderer synchronises with the clip. The text is searched for and not compared whole, as
    // it may appear more than once.
    testing::internal::CaptureStderr();
    auto const comic = add("Comic");
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("effectName \"Comic\" not implemented in POShaderEffectGenerator\n"),
              std::string::npos);
    EXPECT_FALSE(renderer->hasShaderEffectFor(comic));
    TestPicture picture(kW, kH, [](int x, int y) { return Rgbaf{x / 63.0, y / 47.0, 0.2, 1}; });
    TextureEffectParams params = boxParams();
    GLuint const result = apply(picture, params);
    EXPECT_NE(result, picture.texture());
    auto const pixels = read(result);
    // The expected colour is rounded as the stored texel is, since 40/63 is not a whole number of
    // 255ths. Red depends on x and green on y, so a copy turned over would give another green at
    // row 10.
    EXPECT_TRUE(nearColour(at(pixels, 40, 10), quantised({40 / 63.0, 10 / 47.0, 0.2, 1})));
}

// A model effect that lacks a value its shader effect reads, as a document from elsewhere may have.
TEST_F(VisualEffectRendererTest, AMissingParameterLeavesTheStateAndTheCountAsTheyWere) {
    add("Glow");
    makeRenderer();
    TestPicture black(kW, kH, kBlack);
    TextureEffectParams params = boxParams();
    // One frame succeeds with the glow alone, so the failure below happens in a renderer that
    // already has a saved frame.
    GLuint const first = apply(black, params);
    addModel(std::make_shared<VtMediaLib::GenericEffect>(
        VtMediaLib::EffectDef("Sepia"), std::weak_ptr<VtMediaLib::ThreadSafe const>(recording.project)));
    GLint framebufferBefore = -1, viewportBefore[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferBefore);
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    GLfloat colourBefore[4] = {};
    // Three different components, so that a colour left behind by a pass is unlikely to pass for
    // this one. The test reads the state back just before the call and compares it after the
    // throw.
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glGetFloatv(GL_CURRENT_COLOR, colourBefore);
    TextureEffectParams again = boxParams();
    EXPECT_THROW(apply(black, again), VtRenderLibException);
    GLint framebuffer = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The exception leaves from the middle of the rendering, so the binding, viewport and colour
    // have to be restored while it unwinds and not only at the normal end.
    EXPECT_EQ(framebuffer, framebufferBefore);
    EXPECT_EQ(viewport[2], viewportBefore[2]);
    EXPECT_EQ(colour[1], colourBefore[1]);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    // A later call tries again and fails the same way.
    TextureEffectParams third = boxParams();
    // The failed frame must not count as rendered, nor may the glow's earlier frame stand in for
    // the changed effects: either would make this call return instead of throwing.
    EXPECT_THROW(apply(black, third), VtRenderLibException);
    EXPECT_NE(first, 0u);
}

} // namespace
