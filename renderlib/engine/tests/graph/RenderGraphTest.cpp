/*
 * Checks that the render graph draws what the project's model holds and keeps in step with it as
 * the model is edited. Tests place clips through the project fixture, build a graph, render a tick
 * and read pixels back by coordinates counted from the canvas centre. Others create a separate
 * render mixer on the same model mixer, so that its render tracks and their objects can be
 * compared by identity before and after an edit. The last ones cover a graph built on another
 * thread, the limit on frames in an audio call and the output format.
 */
#include "GraphTestSupport.h"
#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/POAudioMedia.h"
#include "engine/graph/POAudioTrack.h"
#include "engine/graph/POMixer.h"
#include "engine/graph/POVisualTrack.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/VtRenderLibException.h"

#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using VtRenderLibTest::GraphTest;
using VtRenderLibTest::near;
using VtRenderLibTest::Rgba;
using VtRenderLibTest::show;
using VtTest::ClipKind;
using VtTest::TrackFamily;

Rgba const kRed{255, 0, 0, 255};
Rgba const kBlue{0, 0, 255, 255};
// The canvas colour expected wherever no clip is drawn.
Rgba const kCanvas{40, 40, 40, 255};

using RenderGraphTest = GraphTest;

TEST_F(RenderGraphTest, TheCanvasIsDrawnInItsColourWithinTheFrame) {
    // The colour's own alpha is not used: the canvas is always opaque.
    setBackground(VtMediaLib::Color(40, 40, 40, 0));
    build();
    EXPECT_EQ(m_graph->numPOMixers(), 1);
    EXPECT_FLOAT_EQ(m_graph->getCanvasWidth(), 640);
    render(0);
    // Coordinates count from the centre, so a canvas of 640 x 480 runs from -320 to 319 and from
    // -240 to 239. The centre and two opposite corners are sampled, the corners on the outermost
    // pixels.
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));
    EXPECT_TRUE(near(at(-320, -240), kCanvas)) << show(at(-320, -240));
    EXPECT_TRUE(near(at(319, 239), kCanvas)) << show(at(319, 239));
}

// A canvas side no project holds (an infinity, a number past every picture, no number at all) that an
// older document or a way in left in the model is drawn as the side held to what a project holds:
// past the largest, the largest; below nothing or no number, nothing.
TEST_F(RenderGraphTest, ACanvasSideNoProjectHoldsIsDrawnHeldToTheLargestOrNothing) {
    float const infinity = std::numeric_limits<float>::infinity();
    // The side written into the model, and the width the graph has to report for it.
    struct Row {
        float side;
        float held;
    };
    // 65536 is one past the largest side and guards the exact limit. The infinities and the NaN
    // need rows of their own because a NaN compares false with everything, so a plain comparison
    // with the limits would let it through.
    for (Row const row : {Row{infinity, 65535}, Row{1e30f, 65535}, Row{65536, 65535}, Row{-infinity, 0},
                          Row{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(row.side);
        // The value is written straight into the timeline's width attribute, so the model really
        // holds it when the graph is built.
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::Attribute<float>>(kinds.project->timeline()->attributeWidth())
                ->setValue(row.side);
        });
        build();
        EXPECT_FLOAT_EQ(m_graph->getCanvasWidth(), row.held);
        render(0);
        // With a width of 0 there is no canvas to sample, so for those rows it is enough that the
        // render completes.
        if (row.held > 0) {
            EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));
            EXPECT_TRUE(near(at(-320, 0), kCanvas)) << show(at(-320, 0));
        }
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
        // At scale 4 the largest side becomes 65535 x 4 = 262140 pixels. No pixel is read here:
        // the call has to get through such a size, and through a width of nothing, without
        // failing.
        VtRenderLib::ProjectRenderInfo const info(kinds.project->timeline(), 4, 100, -40,
                                                  VtMediaLib::Rect<int>(0, 0, kWidth, kHeight));
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        m_graph->drawCanvasBackground(info);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
}

// The preview marks the canvas with it: the canvas at the render's scale, moved by the scaled offset.
TEST_F(RenderGraphTest, TheCanvasBackgroundIsTheScaledCanvasAtTheScaledOffset) {
    build();
    // The raw GL calls below need the context to be current, and this guard keeps it so until the
    // end of the test.
    VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
    VtRenderLibTest::pixelsAroundTheCentre(kWidth, kHeight);
    // The target is cleared to white so that the black background stands out and its edges can be
    // found to the pixel.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // 640 x 480 at 0.5 is 320 x 240, centred at (trunc(100 x 0.5 + 0.5), trunc(-40 x 0.5 + 0.5)) = (50, -19).
    VtRenderLib::ProjectRenderInfo const info(kinds.project->timeline(), 0.5, 100, -40,
                                              VtMediaLib::Rect<int>(0, 0, kWidth, kHeight));
    m_graph->drawCanvasBackground(info);
    // The positions below count from the centre while the read counts from the target's corner,
    // hence the added half width and half height.
    auto const pixel = [](int x, int y) {
        return VtRenderLibTest::readPixel(x + kWidth / 2, y + kHeight / 2);
    };
    // The edges follow from the centre (50, -19) and the half sizes 160 and 120. Across, 50 - 160
    // = -110 is the first pixel and 50 + 160 = 210 the first one past it; upwards, -19 - 120 =
    // -139 is the first and -19 + 120 = 101 the first past. Two opposite corners have to be black
    // and the neighbouring pixel beyond each side white, so a shift or a size wrong by one pixel
    // shows.
    EXPECT_EQ(pixel(-110, -139), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(209, 100), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(-111, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(210, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(0, -140), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(0, 101), (Rgba{255, 255, 255, 255}));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(RenderGraphTest, LaterTracksAreDrawnOverEarlierOnesAndSwapsFollow) {
    // Red spans x from -100 to 100 and blue from 50 to 150. So x = 75 lies in both and tells which
    // is on top, while -50 is red alone, 125 blue alone and 200 bare canvas.
    auto const red = rectangle(0, 0, 90, 200, 100, 0, 0, {1, 0, 0});
    auto const blue = rectangle(1, 0, 90, 100, 50, 100, 0, {0, 0, 1});
    build();
    render(10);
    EXPECT_TRUE(near(at(-50, 0), kRed)) << show(at(-50, 0));
    EXPECT_TRUE(near(at(75, 0), kBlue)) << show(at(75, 0));
    EXPECT_TRUE(near(at(125, 0), kBlue)) << show(at(125, 0));
    EXPECT_TRUE(near(at(200, 0), kCanvas)) << show(at(200, 0));

    // Swapping the tracks makes and drops no render track: the pairs follow their tracks.
    auto const mixer = kinds.mixer(TrackFamily::Generic);
    auto const finder = std::make_shared<VtMediaLib::ActiveMediaCaptionRangeFinder>(
        mixer, VtMediaLib::ActiveMediaCaptionRangeFinder::GroupHook());
    // A render mixer apart from the graph's own, on the same model mixer, gives direct access to
    // the render tracks. It has to exist before the swap to be told of it.
    std::unique_ptr<VtRenderLib::POMixer> const renderMixer(
        VtRenderLib::POMixer::create(std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(mixer), finder,
                                     m_shared, kinds.project->editRate()));
    auto const first = renderMixer->poVisualTrackWithTrackNumber(0);
    auto const second = renderMixer->poVisualTrackWithTrackNumber(1);
    auto const firstSound = renderMixer->poAudioTrackWithTrackNumber(0);
    kinds.edit([&](VtMediaLib::CommandHandler& h) {
        h.swapTrackOrder(mixer, kinds.track(TrackFamily::Generic, 0), kinds.track(TrackFamily::Generic, 1));
    });
    // The render tracks trade numbers and stay the same objects, for picture and for sound alike.
    // The bus count also covers the third track, which holds no clip here.
    EXPECT_EQ(renderMixer->poVisualTrackWithTrackNumber(0), second);
    EXPECT_EQ(renderMixer->poVisualTrackWithTrackNumber(1), first);
    EXPECT_EQ(renderMixer->poAudioTrackWithTrackNumber(1), firstSound);
    EXPECT_EQ(renderMixer->inputBusCount(), 3U);

    render(10);
    // In the overlap the red clip, now on the later track, wins. Blue still shows where red does
    // not reach.
    EXPECT_TRUE(near(at(75, 0), kRed)) << show(at(75, 0));
    EXPECT_TRUE(near(at(125, 0), kBlue)) << show(at(125, 0));
}

TEST_F(RenderGraphTest, ATrackDrawsTheClipWhoseRangeHoldsTheTick) {
    rectangle(0, 0, 30, 100, 100, -100, 0, {1, 0, 0});
    rectangle(0, 30, 30, 100, 100, 100, 0, {0, 0, 1});
    build();
    struct Case {
        long long tick;
        Rgba left;
        Rgba right;
    };
    // The ranges include their start and exclude their end: red holds 0 to 29 and blue 30 to 59.
    // Ticks 29 and 30 check the handover, and 60 that nothing is drawn after the last clip.
    for (Case const& c : {Case{0, kRed, kCanvas}, Case{29, kRed, kCanvas}, Case{30, kCanvas, kBlue},
                          Case{59, kCanvas, kBlue}, Case{60, kCanvas, kCanvas}}) {
        render(c.tick);
        EXPECT_TRUE(near(at(-100, 0), c.left)) << c.tick << " " << show(at(-100, 0));
        EXPECT_TRUE(near(at(100, 0), c.right)) << c.tick << " " << show(at(100, 0));
    }
}

TEST_F(RenderGraphTest, OpacityAndEdgeFadesDimTheClip) {
    auto const clip = rectangle(0, 0, 90, 100, 100, 0, 0, {1, 0, 0});
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const opacity = clip->opacity();
        opacity->changeKeyFrame(VtMediaLib::RationalTime(0), 0.5);
        // The fade works on the same opacity parameter that was just set to 0.5, so the two
        // multiply. Over its 20 ticks it climbs from nothing to the full 0.5.
        clip->addLeftEdgeModification("fade",
                                      VtMediaLib::EdgeModification(opacity, VtMediaLib::FadeInFunc()));
        clip->setLeftEdgeModificationLength("fade", VtMediaLib::SafeRational(20));
    });
    build();
    // Over black the red channel is the clip's opacity times 255, with nothing added by the
    // canvas.
    setBackground(VtMediaLib::Color(0, 0, 0, 255));
    render(0);
    EXPECT_TRUE(near(at(0, 0), Rgba{0, 0, 0, 255})) << show(at(0, 0));
    render(10);
    Rgba const quarter = at(0, 0);
    // Halfway through the fade the opacity is 0.5 x 0.5 = 0.25, and 0.25 x 255 is about 64. At
    // tick 40 the fade is over and 0.5 x 255 gives about 128.
    EXPECT_NEAR(quarter[0], 64, 8) << show(quarter);
    render(40);
    EXPECT_TRUE(near(at(0, 0), Rgba{128, 0, 0, 255}, 2)) << show(at(0, 0));
}

TEST_F(RenderGraphTest, RenderObjectsFollowClipsAddedMovedAndRemoved) {
    // The graph is built before there is a clip, so the clip's render object can come about only
    // through the edit that adds it.
    build();
    auto const clip = rectangle(0, 0, 30, 100, 100, 0, 0, {1, 0, 0});
    auto const object = m_graph->findVisualMediaforMedia(clip);
    ASSERT_NE(object, nullptr);
    render(10);
    EXPECT_TRUE(near(at(0, 0), kRed)) << show(at(0, 0));

    // Moving along the track keeps the render object.
    auto const track = kinds.track(TrackFamily::Generic, 0);
    // The last argument is a distance in ticks: the clip goes from 0 to 0 + 60, so tick 10 becomes
    // empty and tick 70 is covered.
    kinds.edit([&](VtMediaLib::CommandHandler& h) { h.move(track, clip, 60); });
    EXPECT_EQ(m_graph->findVisualMediaforMedia(clip), object);
    render(10);
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));
    render(70);
    EXPECT_TRUE(near(at(0, 0), kRed)) << show(at(0, 0));

    kinds.edit([&](VtMediaLib::CommandHandler& h) { h.removeMedia(track, clip); });
    EXPECT_EQ(m_graph->findVisualMediaforMedia(clip), nullptr);
    render(70);
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));

    // Adding it back builds a new render object.
    kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(track, clip, 60); });
    auto const again = m_graph->findVisualMediaforMedia(clip);
    ASSERT_NE(again, nullptr);
    // The test still holds the old object, so a new one cannot happen to get the same address and
    // the comparison is meaningful.
    EXPECT_NE(again, object);
    render(70);
    EXPECT_TRUE(near(at(0, 0), kRed)) << show(at(0, 0));
}

// A long track edited in several ways at once: clips taken away, a sound clip and a new picture put
// in their places. Each clip that stays keeps its render object, the gone ones have none, the new
// picture has one and draws, and the sound has none and draws nothing.
TEST_F(RenderGraphTest, RenderObjectsFollowMixedEditsOfALongTrack) {
    // Built while the track is empty, so the 40 objects are made one edit at a time.
    build();
    std::vector<std::shared_ptr<VtMediaLib::Callout>> clips;
    std::vector<std::shared_ptr<VtRenderLib::POVisualMedia>> objects;
    for (int i = 0; i < 40; ++i) {
        // Clip i covers ticks i x 10 up to, but not including, i x 10 + 10, so the clips lie end
        // to end and the track has no gaps.
        clips.push_back(rectangle(0, i * 10, 10, 100, 100, 0, 0, {1, 0, 0}));
        objects.push_back(m_graph->findVisualMediaforMedia(clips.back()));
        ASSERT_NE(objects.back(), nullptr) << i;
    }
    auto const track = kinds.track(TrackFamily::Generic, 0);
    // One command takes away the clips with even numbers, so every second position on the track is
    // affected at once.
    kinds.edit([&](VtMediaLib::CommandHandler& h) {
        for (std::size_t i = 0; i < clips.size(); i += 2)
            h.removeMedia(track, clips[i]);
    });
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(m_graph->findVisualMediaforMedia(clips[i]), i % 2 ? objects[i] : nullptr) << i;

    // The sound takes the place of clip 0 and the blue picture that of clip 2. Ticks 5, 15 and 25
    // therefore hit the sound, the surviving clip 1 and the blue picture.
    auto const sound = kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 0, 0, 10);
    auto const blue = rectangle(0, 20, 10, 100, 100, 0, 0, {0, 0, 1});
    EXPECT_EQ(m_graph->findVisualMediaforMedia(sound), nullptr);
    EXPECT_NE(m_graph->findVisualMediaforMedia(blue), nullptr);
    for (std::size_t i = 1; i < clips.size(); i += 2)
        EXPECT_EQ(m_graph->findVisualMediaforMedia(clips[i]), objects[i]) << i;
    render(5);
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));
    render(15);
    EXPECT_TRUE(near(at(0, 0), kRed)) << show(at(0, 0));
    render(25);
    EXPECT_TRUE(near(at(0, 0), kBlue)) << show(at(0, 0));
}

// Each kind of edit of long tracks of pictures, sounds and joined clips, one after the other:
// afterwards each track's render tracks hold objects for exactly the clips on it, a picture's on the
// visual render track, a sound's on the audio one, a joined clip's on both; a clip that stayed on its
// track (also one taken off and put back in one command) keeps the objects it had, and a clip that
// left a track has none there.
TEST_F(RenderGraphTest, RenderObjectsFollowEachKindOfEditOfLongTracks) {
    using Clip = std::shared_ptr<VtMediaLib::Media>;
    auto const mixer =
        std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(kinds.mixer(TrackFamily::Generic));
    auto const track = [&](int index) { return kinds.track(TrackFamily::Generic, index); };
    std::vector<Clip> clips;
    std::vector<ClipKind> clipKinds;
    // Clips and their kinds are kept in two lists that share an index, so both have to grow
    // together. The cases below address clips by that index.
    auto const place = [&](ClipKind kind, int index, long long start) {
        clips.push_back(kinds.placeOn(TrackFamily::Generic, kind, index, start, 10));
        clipKinds.push_back(kind);
    };
    // The kinds repeat in this order, 30 clips on each of the first two tracks. Clip n below 30
    // starts at n x 10 on track 0, and clip 30 + n at n x 10 on track 1; clips[40], for example,
    // is the sound at 100 on track 1.
    std::array<ClipKind, 3> const laid{ClipKind::Callout, ClipKind::Audio, ClipKind::Unified};
    for (int index = 0; index < 2; ++index) {
        for (int i = 0; i < 30; ++i)
            place(laid[static_cast<std::size_t>(i % 3)], index, i * 10);
    }
    // Made once the 60 clips are laid, so their objects come from creation and later ones from
    // edits.
    std::unique_ptr<VtRenderLib::POMixer> const renderMixer(
        VtRenderLib::POMixer::create(mixer, nullptr, m_shared, kinds.project->editRate()));

    // What a clip has on one track. The track number -1 stands for a clip that is on none.
    struct Held {
        int track = -1;
        std::shared_ptr<VtRenderLib::POVisualMedia> picture;
        std::shared_ptr<VtRenderLib::POAudioMedia> sound;
    };
    // A clip that was taken away has no parent track to lock, which gives -1.
    auto const trackOf = [&](Clip const& clip) {
        auto const on = std::as_const(*clip).parentTrack().lock();
        return on ? mixer->indexForTrack(on) : -1;
    };
    // Can be asked about a track the clip is not on, where both pointers have to be null.
    auto const held = [&](Clip const& clip, int index) {
        return Held{index, renderMixer->poVisualTrackWithTrackNumber(index)->findVisualMediaforMedia(clip),
                    renderMixer->poAudioTrackWithTrackNumber(index)->poamediaForMedia(clip)};
    };
    // The snapshot shares ownership of the objects, so they stay alive during the edit and an
    // equal pointer afterwards really means the same object.
    auto const snapshot = [&] {
        std::vector<Held> now;
        for (Clip const& clip : clips) {
            int const index = trackOf(clip);
            now.push_back(index < 0 ? Held{} : held(clip, index));
        }
        return now;
    };
    struct Case {
        char const* name;
        std::function<void()> edit;
    };
    // The order matters: each case works on what the one before it left. Undo and redo act on the
    // move to another track, and the insert comes first because it appends to the list the later
    // indices refer to.
    std::vector<Case> const cases{
        {"insert",
         [&] {
             place(ClipKind::Callout, 0, 400);
             place(ClipKind::Unified, 1, 400);
         }},
        {"delete",
         [&] { kinds.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track(0), clips[3])); }},
        {"move within a track",
         [&] { kinds.edit([&](VtMediaLib::CommandHandler& h) { h.move(track(0), clips[5], 450); }); }},
        {"move to another track",
         [&] {
             // Removal and addition are paired into one command, so the undo and redo that follow
             // take the clip back to the first track and out to the third again in one step.
             kinds.execute(std::make_shared<VtMediaLib::CommandPair>(
                 VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track(0), clips[7]),
                 VtMediaLib::AddMediaCmd::create(track(2), clips[7], 70)));
         }},
        {"undo", [&] { kinds.undo(); }},
        {"redo", [&] { kinds.redo(); }},
        {"several changes in one command",
         [&] {
             Clip const added = kinds.detached(ClipKind::Audio, 10);
             // Listed before the edit so that the loop below checks the new clip too.
             clips.push_back(added);
             clipKinds.push_back(ClipKind::Audio);
             kinds.edit([&](VtMediaLib::CommandHandler& h) {
                 h.removeMedia(track(0), clips[10]);
                 h.addMedia(track(1), added, 500);
                 h.removeMedia(track(0), clips[11], 110);
                 h.addMedia(track(1), clips[11], 600);
                 // Clip 13 leaves its track and returns to it at 700 within one command, so it has
                 // to keep its object. Clip 11, handled the same way just above, ends on another
                 // track and has to lose its objects on the first.
                 h.removeMedia(track(0), clips[13], 130);
                 h.addMedia(track(0), clips[13], 700);
                 // The argument is again a distance: this clip goes from 100 to 100 + 700 = 800,
                 // just as clip 5 went from 50 to 50 + 450 = 500.
                 h.move(track(1), clips[40], 700);
             });
         }},
        // An effect of the track: the track tells of a change, and no clip came or went.
        {"a notice naming no clips",
         [&] {
             kinds.edit([&](VtMediaLib::CommandHandler& h) {
                 // A negative trim lengthens the clip at its end: 800..810 becomes 800..815.
                 h.trimEnd(track(1), clips[40], -5);
                 h.addEffect(track(1),
                             std::make_shared<VtMediaLib::GenericEffect>(
                                 "Glow", std::weak_ptr<VtMediaLib::ThreadSafe const>(kinds.project)));
             });
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Held> const before = snapshot();
        c.edit();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            SCOPED_TRACE(i);
            int const on = trackOf(clips[i]);
            // A callout has no sound and an audio clip no picture; a joined clip counts as both.
            bool const picture = clipKinds[i] != ClipKind::Audio;
            bool const sound = clipKinds[i] != ClipKind::Callout;
            // The three tracks are checked for each clip, so an object left behind on a former
            // track is noticed as well as one not made on the new track. For a removed clip the
            // track is -1, which matches no index, and nothing may be found.
            for (int index = 0; index < 3; ++index) {
                Held const now = held(clips[i], index);
                EXPECT_EQ(now.picture != nullptr, index == on && picture) << "track " << index;
                EXPECT_EQ(now.sound != nullptr, index == on && sound) << "track " << index;
            }
            // Identity is compared just for clips that were there before and are on the same track
            // now. Clips added by the case lie beyond the end of the snapshot, and a clip that
            // changed tracks is expected to get new objects.
            if (i < before.size() && on >= 0 && before[i].track == on) {
                Held const now = held(clips[i], on);
                EXPECT_EQ(now.picture, before[i].picture);
                EXPECT_EQ(now.sound, before[i].sound);
            }
        }
    }
    // Every edit took place: the first track lost the clips at 30, 50, 70, 100, 110 and 130 and got
    // those at 400, 500 and 700; the second got 400, 500, 600 and lost 100 to 800..815; the third 70.
    std::string runs;
    for (int start = 0; start < 300; start += 10) {
        if (start != 30 && start != 50 && start != 70 && start != 100 && start != 110 && start != 130)
            runs += std::to_string(start) + ".." + std::to_string(start + 10) + " ";
    }
    std::string second;
    for (int start = 0; start < 300; start += 10) {
        if (start != 100)
            second += std::to_string(start) + ".." + std::to_string(start + 10) + " ";
    }
    EXPECT_EQ(kinds.layout(TrackFamily::Generic), "[" + runs + "400..410 500..510 700..710 ][" + second +
                                                      "400..410 500..510 600..610 800..815 ][70..80 ]");
}

// A movie whose file cannot be read for now (one being finished, or damaged) while its source stays
// online: the edit that lays it fails as before, but the clips laid with it get their objects, and
// once the file reads, the next change of the track, or of the movie's source, makes its object and
// it draws.
TEST_F(RenderGraphTest, AMovieUnreadableForNowGetsItsObjectWhenItsTrackOrSourceChangesOnceItReads) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const good = folder.file("good.mov");
    // The readable file of 60 frames is kept as a master. The movies are copies of it, so they can
    // be spoiled and mended without touching it.
    VtMediaLibTest::writeMedia(good, {VtMediaLibTest::VideoShape{60}}, {});
    auto const track = kinds.track(TrackFamily::Generic, 0);
    // Each name gets a copy and a source of its own, loaded while the file still reads.
    auto const load = [&](std::string const& name) {
        std::filesystem::copy_file(good, folder.file(name));
        auto const command = VtMediaLib::LoadSourceCmd::create(folder.file(name));
        EXPECT_TRUE(kinds.execute(command));
        return command->source();
    };
    // Overwrites the copy with text and does not tell the source, which therefore stays online.
    auto const spoil = [&](std::string const& name) {
        VtMediaLibTest::writeText(folder.file(name), std::string(5000, 'z'));
    };
    auto const mend = [&](std::string const& name) {
        std::filesystem::copy_file(good, folder.file(name),
                                   std::filesystem::copy_options::overwrite_existing);
    };
    // The movie's whole length, 60 ticks from `start`, as a user drops it on the track, and a
    // callout after it, in one edit.
    auto const callout = kinds.detached(ClipKind::Callout, 30);
    auto const place = [&](std::shared_ptr<VtMediaLib::Source const> const& source, long long start,
                           bool withCallout) {
        auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
        // The exception leaves the edit while the clips stay on the track. The clip is therefore
        // looked up by its start afterwards instead of being taken from the edit. The callout goes
        // in ahead of the movie within the same command, at 100 ticks after its start.
        EXPECT_THROW(kinds.edit([&](VtMediaLib::CommandHandler& h) {
            if (withCallout)
                h.addMedia(track, callout, start + 100);
            h.addMedia(track, clip, start);
        }),
                     VtRenderLib::VtRenderLibException);
        return track->mediaAtTime(start).second;
    };
    auto const movie = load("movie.mov");
    auto const other = load("other.mov");
    // The graph has to exist before the clips are laid, since the failure to make the movie's
    // object is what the edit is expected to throw.
    build();
    spoil("movie.mov");
    auto const first = place(movie, 0, true);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(track->findMedia(callout), callout);
    // The failure is confined to the movie: the callout from the same command has its object, and
    // rendering at the movie's place shows the canvas without throwing.
    EXPECT_EQ(m_graph->findVisualMediaforMedia(first), nullptr);
    EXPECT_NE(m_graph->findVisualMediaforMedia(callout), nullptr);
    render(10);
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));

    mend("movie.mov");
    // The file alone does not tell the graph anything. A callout at 300, well away from the movie,
    // is the change of the track that makes it try again.
    kinds.placeOn(TrackFamily::Generic, ClipKind::Callout, 0, 300, 30);
    EXPECT_NE(m_graph->findVisualMediaforMedia(first), nullptr);
    render(10);
    // Any colour but the canvas's will do, as the point is that the movie is drawn at all.
    EXPECT_FALSE(near(at(0, 0), kCanvas)) << show(at(0, 0));

    // Read again when its source is relinked: taken offline and brought back.
    spoil("other.mov");
    // Laid without the callout, which is already on the track.
    auto const second = place(other, 400, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_graph->findVisualMediaforMedia(second), nullptr);
    mend("other.mov");
    // Offline and online are two separate edits, so the source announces two changes. The track
    // itself is not edited here, which leaves the source's change as the sole reason for the new
    // object.
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(other)->dropOffline();
    });
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Source>(other)->bringOnline();
    });
    EXPECT_NE(m_graph->findVisualMediaforMedia(second), nullptr);
    render(410);
    EXPECT_FALSE(near(at(0, 0), kCanvas)) << show(at(0, 0));
}

TEST_F(RenderGraphTest, TracksAddedAndRemovedKeepTheOthersRenderTracks) {
    auto const mixer =
        std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(kinds.mixer(TrackFamily::Generic));
    std::unique_ptr<VtRenderLib::POMixer> const renderMixer(
        VtRenderLib::POMixer::create(mixer, nullptr, m_shared, kinds.project->editRate()));
    // With no caption finder passed to create, there is no caption map.
    EXPECT_EQ(renderMixer->captionMap(), nullptr);
    EXPECT_EQ(renderMixer->inputBusCount(), 3U);
    std::vector<std::shared_ptr<VtRenderLib::POVisualTrack>> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(renderMixer->poVisualTrackWithTrackNumber(i));

    std::shared_ptr<VtMediaLib::Track> added;
    // The index -1 puts the new track at the end, so numbers 0 to 2 keep their render tracks and
    // the new one is number 3.
    kinds.edit([&](VtMediaLib::CommandHandler& h) { added = h.newTrack(mixer, -1); });
    EXPECT_EQ(renderMixer->inputBusCount(), 4U);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(renderMixer->poVisualTrackWithTrackNumber(i), before[static_cast<std::size_t>(i)]);
    EXPECT_NE(renderMixer->poVisualTrackWithTrackNumber(3), nullptr);

    // Removing the middle track moves the later ones down by one: the render track that was number
    // 2 answers to number 1 and is not rebuilt.
    kinds.edit(
        [&](VtMediaLib::CommandHandler& h) { h.removeTrack(mixer, kinds.track(TrackFamily::Generic, 1)); });
    EXPECT_EQ(renderMixer->inputBusCount(), 3U);
    EXPECT_EQ(renderMixer->poVisualTrackWithTrackNumber(0), before[0]);
    EXPECT_EQ(renderMixer->poVisualTrackWithTrackNumber(1), before[2]);
}

TEST_F(RenderGraphTest, AGraphBuiltOffTheMainThreadHasNoMixers) {
    rectangle(0, 0, 90, 100, 100, 0, 0, {1, 0, 0});
    // The join makes sure the graph is complete before this thread uses it. The GL part is set up
    // here, back on the main thread.
    std::thread worker([&] { m_graph.reset(VtRenderLib::POTimeline::create(kinds.project, m_shared)); });
    worker.join();
    m_graph->initOpenGL();
    EXPECT_EQ(m_graph->numPOMixers(), 0);
    // With no mixers there is nothing to take an audio format or layout from, so both calls throw
    // instead of returning a default.
    EXPECT_THROW(m_graph->outputASBD(), VtRenderLib::VtRenderLibException);
    EXPECT_THROW(m_graph->outputLayoutTag(), VtRenderLib::VtRenderLibException);
    render(10);
    // The red clip would cover the centre if its track were drawn; the canvas is drawn without any
    // mixer.
    EXPECT_TRUE(near(at(0, 0), kCanvas)) << show(at(0, 0));
}

// The mixer unit takes at most two seconds of the project's edit rate per call: 88200 / 30 frames
// at 30 a second, 88200 / 25 at 25.
TEST_F(RenderGraphTest, ARenderCallTakesAtMostTwoSecondsOfFrames) {
    auto const mixer =
        std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(kinds.mixer(TrackFamily::Generic));
    for (auto const& [rate, frames] : {std::make_pair(VtRenderLib::POMixer::EditRate(30, 1), 2940U),
                                       std::make_pair(VtRenderLib::POMixer::EditRate(25, 1), 3528U)}) {
        std::unique_ptr<VtRenderLib::POMixer> const renderMixer(
            VtRenderLib::POMixer::create(mixer, nullptr, m_shared, rate));
        AudioSiphon::AudioBufferList* list = nullptr;
        // The list has room for one frame more than the limit, so the refusal of the longer call
        // cannot be due to a short buffer.
        AudioSiphon::createAudioBufferList(frames + 1, renderMixer->outputASBD(), &list);
        // Zero means the call succeeded. The exact limit has to be accepted and one frame more
        // refused, so the limit is pinned from both sides at both rates.
        EXPECT_EQ(renderMixer->renderAudio(0, frames, list), 0) << frames;
        EXPECT_NE(renderMixer->renderAudio(0, frames + 1, list), 0) << frames;
        AudioSiphon::cleanupAudioBufferList(&list);
    }
}

TEST_F(RenderGraphTest, TheOutputFormatIsStereoFloatAt44100) {
    build();
    auto const format = m_graph->outputASBD();
    EXPECT_EQ(format.mSampleRate, 44100.0);
    EXPECT_EQ(format.mFormatFlags, 41U);
    EXPECT_EQ(format.mChannelsPerFrame, 2U);
    EXPECT_EQ(format.mBitsPerChannel, 32U);
    // Four bytes a frame although there are two channels of 32 bits: the channels lie in separate
    // buffers, and a frame counts the bytes in one of them.
    EXPECT_EQ(format.mBytesPerFrame, 4U);
    EXPECT_EQ(m_graph->outputLayoutTag(), 6619138U);
}

} // namespace
