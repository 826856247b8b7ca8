/*
 * Builds a render mixer over clips placed in a project and checks which render objects it makes
 * for them and what sound it gives. The fixture's project is filled first through `kinds`, then
 * `renderMixer()` builds the render side from it, and the tests look objects up by clip or pull
 * samples. Placing and editing come before that build in each test, so the mixer starts from the
 * finished timeline.
 */
#include "GraphTestSupport.h"
#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/POAudioMedia.h"
#include "engine/graph/POAudioTrack.h"
#include "engine/graph/POMixer.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/vector/VectorNodeFactory.h"
#include "rendering/callouts/POBlurCallout.h"
#include "rendering/callouts/POCallout.h"
#include "rendering/callouts/POHighlightCallout.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/movie/POIMFile.h"
#include "rendering/movie/POVMFile.h"
#include "rendering/text/POTextBox.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using VtTest::ClipKind;
using VtTest::TrackFamily;

class RenderObjectKindsTest : public VtRenderLibTest::GraphTest {
protected:
    // The returned pointer owns the new mixer. The cast gives null if the project's mixer is not a
    // `GenericMixer`, hence the `Generic` family here and in each `placeOn` call.
    std::unique_ptr<VtRenderLib::POMixer> renderMixer() {
        return std::unique_ptr<VtRenderLib::POMixer>(VtRenderLib::POMixer::create(
            std::dynamic_pointer_cast<VtMediaLib::GenericMixer const>(kinds.mixer(TrackFamily::Generic)),
            nullptr, m_shared, kinds.project->editRate()));
    }
};

TEST_F(RenderObjectKindsTest, EachClipKindGetsTheRenderObjectsOfItsClass) {
    struct Case {
        ClipKind kind;
        char const* visual; // the render object's class, or "" for none
        bool sound;
    };
    // Turns an object into a name comparable with the table. `dynamic_cast` also accepts derived
    // classes, so a name means that class or a subclass of it. "other" is in no row, so an
    // unexpected class fails the test.
    auto const visualClass = [](VtRenderLib::POVisualMedia* object) -> std::string {
        if (object == nullptr)
            return "";
        if (dynamic_cast<VtRenderLib::POVMFile*>(object))
            return "POVMFile";
        if (dynamic_cast<VtRenderLib::POIMFile*>(object))
            return "POIMFile";
        if (dynamic_cast<VtRenderLib::POCallout*>(object))
            return "POCallout";
        if (dynamic_cast<VtRenderLib::POTextBox*>(object))
            return "POTextBox";
        return "other";
    };
    // `Unified` is the one row expecting both a picture and a sound object; rows with "" and false
    // expect neither.
    std::vector<Case> const cases{{ClipKind::Audio, "", true},
                                  {ClipKind::Video, "POVMFile", false},
                                  {ClipKind::ScreenRecording, "POVMFile", false},
                                  {ClipKind::Callout, "POCallout", false},
                                  {ClipKind::Caption, "", false},
                                  {ClipKind::TextBox, "POTextBox", false},
                                  {ClipKind::Group, "", false},
                                  {ClipKind::Unified, "POVMFile", true},
                                  {ClipKind::ImageTransition, "", false},
                                  {ClipKind::AudioTransition, "", false}};
    std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
    // Clips start 100 ticks apart and last 60, so they never overlap on track 0: the fourth covers
    // 300 up to 360, the fifth starts at 400.
    for (std::size_t i = 0; i < cases.size(); ++i)
        clips.push_back(
            kinds.placeOn(TrackFamily::Generic, cases[i].kind, 0, static_cast<long long>(i) * 100, 60));
    auto const mixer = renderMixer();
    auto const sound = mixer->poAudioTrackWithTrackNumber(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(VtTest::kindName(cases[i].kind));
        EXPECT_EQ(visualClass(mixer->findVisualMediaforMedia(clips[i]).get()), cases[i].visual);
        EXPECT_EQ(sound->poamediaForMedia(clips[i]) != nullptr, cases[i].sound);
    }
}

TEST_F(RenderObjectKindsTest, CalloutsAreBuiltByTheirDrawingsKind) {
    auto const plain = std::dynamic_pointer_cast<VtMediaLib::Callout>(
        kinds.placeOn(TrackFamily::Generic, ClipKind::Callout, 0, 0, 30));
    auto const blur = std::dynamic_pointer_cast<VtMediaLib::Callout>(
        kinds.placeOn(TrackFamily::Generic, ClipKind::Callout, 0, 30, 30));
    auto const highlight = std::dynamic_pointer_cast<VtMediaLib::Callout>(
        kinds.placeOn(TrackFamily::Generic, ClipKind::Callout, 0, 60, 30));
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(kinds.project);
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        // `make_pair` decays both literals to `char const*`, so the pairs share one type and the
        // braced list can be looped over.
        for (auto const& [clip, kind] :
             {std::make_pair(blur, "blur-rectangle"), std::make_pair(highlight, "highlight-rectangle")}) {
            VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> root(
                VtMediaLib::VectorNode::create(lock, kind, ""));
            root->addValue<double>(lock, "radius", 0.1);
            clip->vectorNode()->setValue(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>(root));
        }
    });
    auto const mixer = renderMixer();
    // The plain callout keeps the drawing it was placed with, as the control for the two edited
    // ones.
    EXPECT_NE(dynamic_cast<VtRenderLib::POCallout*>(mixer->findVisualMediaforMedia(plain).get()), nullptr);
    EXPECT_NE(dynamic_cast<VtRenderLib::POBlurCallout*>(mixer->findVisualMediaforMedia(blur).get()), nullptr);
    EXPECT_NE(dynamic_cast<VtRenderLib::POHighlightCallout*>(mixer->findVisualMediaforMedia(highlight).get()),
              nullptr);
}

// The mixer hands its tracks the low 32 bits of the sample position.
TEST_F(RenderObjectKindsTest, TracksRenderAtTheLow32BitsOfTheSamplePosition) {
    // The clip covers ticks 30 up to 60. At 1470 samples a tick, it begins at sample 44100.
    kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 0, 30, 30);
    auto const mixer = renderMixer();
    long long start = 30;
    long long end = 60;
    mixer->prepareAudioForPlayback(start, end);
    AudioSiphon::AudioBufferList* list = nullptr;
    AudioSiphon::createAudioBufferList(1470, mixer->outputASBD(), &list);
    double loudest = 0;
    for (int call = 0; call < 10; ++call) {
        // The low 32 bits of 2^32 + 44100 are 44100, the clip's first sample. Ten calls of 1470
        // run to sample 58799, still inside the clip. Taken in full, the position would lie far
        // past its end and give silence.
        mixer->renderAudio((1LL << 32) + 44100 + 1470LL * call, 1470, list);
        auto const* left = static_cast<float const*>(list->mBuffers[0].mData);
        for (int i = 0; i < 1470; ++i)
            loudest = std::max(loudest, std::fabs(static_cast<double>(left[i])));
    }
    AudioSiphon::cleanupAudioBufferList(&list);
    // The peak over all ten blocks is compared, so a quiet stretch passes but silence throughout
    // fails.
    EXPECT_GT(loudest, 0.05);
}

} // namespace
