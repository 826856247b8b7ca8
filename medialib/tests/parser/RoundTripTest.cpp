// A project built with the model, written, read back and written again gives the same document: the
// reader takes back everything the writer puts out for the timeline.
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/captions/Language.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/SetParameterKeyFrameInterpolaterCmd.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;

namespace {

// The order of the two commands matters: the second finds its key frame by the time the first has
// just added. The code, such as "leadin-esOt", becomes an interpolater through lexical_cast, which
// throws on a text it cannot convert. Callers name T themselves, because deduction would not allow
// for conversions of the pointer and the value.
template <class T>
void addKeyFrame(Project& project, std::shared_ptr<InterpolatingParam<T> const> const& param, long long time,
                 T value, std::string const& code, long long leadIn = 0) {
    project.execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<T>>>(
        param, RationalTime(time), value, RationalTime(leadIn)));
    project.execute(SetParameterKeyFrameInterpolaterCmd<InterpolatingParam<T>>::create(
        param, RationalTime(time), boost::lexical_cast<std::shared_ptr<Interpolater<T>>>(code)));
}

// T is written out for string attributes, since a literal would otherwise be deduced as a
// character pointer and clash with the attribute's type.
template <class T> void set(Project& project, std::shared_ptr<Attribute<T> const> attribute, T value) {
    project.execute(SetAttributeValueCmd<T>::create(std::move(attribute), std::move(value)));
}

// Later steps use what earlier commands made: tracks go into mixers added before them, and
// createdMixer, visualTrack and the like are read after their command has been executed.
std::shared_ptr<Project> builtProject() {
    auto project = Project::create(30, 1);
    project->execute(NewVisualMixerCmd::create(1280.0f, 720.0f));
    project->execute(NewAudioMixerCmd::create(44100, 16, 2));
    auto side = NewMixerCmd::create("side");
    project->execute(side);
    auto const timeline = project->timeline();
    set(*project, timeline->backgroundColor(), Color(10, 20, 30, 255));

    // Camera keyframes with every interpolater code, lead-ins included.
    char const* const codes[] = {"linr", "left", "esIn", "esOt", "eios", "eioe"};
    // Every code gets a time and value of its own, from 10 with 50 for "linr" up to 60 with 100
    // for "eioe", so a mixed-up code, time or value changes the text.
    long long time = 10;
    for (char const* code : codes) {
        addKeyFrame<float>(*project, timeline->fovParam(), time, 40.0f + time, code);
        time += 10;
    }
    addKeyFrame<float>(*project, timeline->fovParam(), 100, 75.5f, "leadin-esOt", 5);
    addKeyFrame<double>(*project, timeline->eyePositionParam()->at(2), 30, -12.25, "leadin-linr", 3);

    // The tracks are named by their index, so reading them back in another order would show.
    for (int index = 0; index < 2; ++index) {
        auto command = NewVisualTrackCmd::create(-1);
        project->execute(command);
        set<std::string>(*project, command->visualTrack()->identAttribute(),
                         "video " + std::to_string(index));
    }
    // The cast from the general track type is needed to reach the translation and scale of a
    // visual track.
    auto const visualTrack =
        std::dynamic_pointer_cast<VisualTrack const>(timeline->visualMixer()->trackAtIndex(0));
    addKeyFrame<double>(*project, visualTrack->translation()->at(0), 15, 100.0, "eios");
    addKeyFrame<double>(*project, visualTrack->scale()->at(1), 45, 2.0, "leadin-eioe", 10);
    visualTrack->addMetaData<bool>("locked", true);

    auto audioCommand = NewAudioTrackCmd::create(-1);
    project->execute(audioCommand);
    auto const audioTrack = audioCommand->audioTrack();
    // A class type with several components goes through the same key frame path as the plain
    // numbers.
    addKeyFrame<AudioPosition>(*project, audioTrack->paramPosition(), 20, AudioPosition(0.5f, 0.0f, 0.25f),
                               "linr");
    audioTrack->addMetaData<int>("gain", -3);

    auto generic = NewTrackCmd<Mixer, Track>::create(side->createdMixer(), -1);
    project->execute(generic);
    set<std::string>(*project, generic->createdTrack()->identAttribute(), "notes");
    side->createdMixer()->addMetaData<std::string>("purpose", "b-roll & notes");

    // Groups three deep, the outer one trimmed and stretched by 3/2.
    auto const outer = Group::create(Range<long long>(100, 52), std::weak_ptr<ThreadSafe const>(project));
    // The group is trimmed and stretched before a track takes it. Its 52 ticks from 100 lose 12 at
    // the start, leaving 40 from 112, and the factor 3/2 makes them 60, a whole number.
    // AddMediaCmd below places the group at that same 112.
    ParentlessMedia(outer).trimStart(12);
    ParentlessMedia(outer).stretch(1.5);
    outer->addMetaData<std::string>("level", "outer");
    addKeyFrame<double>(*project, outer->opacity(), 5, 0.5, "esIn");
    addKeyFrame<double>(*project, outer->translation()->at(1), 5, 8.0, "leadin-left", 2);
    // No interpolater is set here, as the captions are a LeftParameter and not an
    // InterpolatingParam. The quotes in the text have to survive escaping.
    project->execute(std::make_shared<AddParameterKeyFrameCmd<LeftParameter<CaptionData>>>(
        outer->captions(), RationalTime(4), CaptionData("Hello, \"world\"", CaptionData::Upper),
        RationalTime(0)));
    project->execute(AddMediaCmd::create(generic->createdTrack(), outer, 112));
    std::shared_ptr<Group const> holder = outer;
    // Each round gives the current group's mixer a track, puts a new group on it and goes on
    // inside that one, so two rounds below outer make three levels.
    for (int depth = 0; depth < 2; ++depth) {
        auto track = NewTrackCmd<Mixer, Track>::create(holder->mixer(), -1);
        project->execute(track);
        auto const inner = Group::create(Range<long long>(0, 30), std::weak_ptr<ThreadSafe const>(project));
        project->execute(AddMediaCmd::create(track->createdTrack(), inner, 5));
        holder = inner;
    }

    auto const captions = timeline->captionAttributes();
    set(*project, captions->enabledAttr(), true);
    // The angle brackets here, like the quotes and ampersand in the metadata, come back only if
    // writing and reading treat escapes alike.
    set<std::string>(*project, captions->fontNameAttr(), "Serif <bold>");
    set(*project, captions->fontSizeAttr(), 28);
    set(*project, captions->foregroundColorAttr(), Color(250, 240, 230, 128));
    set(*project, captions->languageAttr(), Language("pt", "BR"));
    set(*project, captions->opacityAttr(), 0.75);
    timeline->addMetaData<int>("revision", 7);
    timeline->addMetaData<std::string>("title", "Round \"trip\"");
    return project;
}

TEST(RoundTripTest, ABuiltProjectWritesTheSameBytesAfterReadingBack) {
    // The built project is released once its text is written, so the reader has nothing but the
    // document to work from.
    std::string const written = VtTest::writtenDocument(*builtProject());
    // The document really holds what the test built.
    for (char const* part :
         {"leadin-esOt", "eioe", "VectorParam", "AudioTrack", "GenericTrack", "MetaData", "CaptionAttributes",
          "Transformer", "<Group", "scalar=\"1.5\"", "name=\"captions\""})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    Parser parser(nullptr, nullptr);
    auto const reread = VtTest::parseText(parser, written);
    ASSERT_NE(reread, nullptr);
    // Object numbers are not taken out before comparing, so they too must come back unchanged.
    EXPECT_EQ(VtTest::writtenDocument(*reread), written);
}

TEST(RoundTripTest, ADefaultProjectReadsBackWhole) {
    // Nothing is edited here, so this covers the elements just as a new project writes them.
    std::string const written = VtTest::writtenDocument(*Project::create(25, 1));
    Parser parser(nullptr, nullptr);
    EXPECT_EQ(VtTest::writtenDocument(*VtTest::parseText(parser, written)), written);
}

} // namespace
