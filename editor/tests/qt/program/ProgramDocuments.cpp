/*
 * Builds project packages on disk by running the editor's own commands on a project in memory, and
 * reads such documents back. The writers go in a fixed order: folders, movies, project with mixer
 * and tracks, clips, and last the XML, since each step uses what the one before made. Paths are
 * written relative to the package and read with the package as prefix, so the two sides must
 * agree. The damaged documents are made from the text of a written one, without touching a file.
 */
#include "ProgramDocuments.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/CaptionClips.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace ProgramDocuments {

// A missing file and a document the parser throws on both give null, so a caller cannot tell them
// apart from the result.
std::shared_ptr<ZuMediaLib::ZuProject> readPackageProject(std::filesystem::path const& document,
                                                          std::filesystem::path const& package) {
    // With an error code the check answers false for a path it cannot look at. The throwing form
    // would raise its exception here, outside the try block.
    std::error_code error;
    if (!std::filesystem::is_regular_file(document, error))
        return nullptr;
    try {
        // The parser is given the handler's address, so the handler is declared first and outlives
        // it.
        VtEditor::VerifyXMLMacMissingFileHandler missing;
        ZuMediaLib::ZuParser parser(&missing, nullptr);
        // Must be set before parsing; it is the counterpart of setRelativePath in the writers
        // below.
        parser.setPathPrefix(package.string());
        std::ifstream stream(document, std::ios::binary);
        return parser.parseProject(stream);
    } catch (std::exception const&) {
        return nullptr;
    }
}

std::filesystem::path writeSharePackage(std::filesystem::path const& folder, SharePackage const& shape) {
    using namespace VtMediaLib;
    std::filesystem::path const package = folder / "Road.vlproj";
    std::filesystem::create_directories(package / "recordings");
    std::string const movie =
        ((shape.movieInPackage ? package / "recordings" : folder) / "take.mov").string();
    // Picture and sound get the same length: for 2 seconds, 30 * 2 = 60 frames at 30 a second and
    // 44100 * 2 = 88200 samples.
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30 * shape.seconds, 64, 48, 30}},
                               {VtMediaLibTest::AudioShape{44100LL * shape.seconds, 44100, 2, "aac"}});
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    auto const timeline = project->timeline();
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), shape.width));
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), shape.height));
    project->execute(NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    // The clips below are placed by index 0 to 2, so all three tracks must exist first.
    for (int i = 0; i < 3; ++i)
        project->execute(std::make_shared<NewNamedTrackCmd>(mixer, -1));
    auto const load = LoadSourceCmd::create(movie);
    // The source is taken from the command after it has run, so this comes before the loop.
    project->execute(load);
    // One number picks both the movie's track and the timeline's: 0 is the picture, 1 the sound.
    for (int track : {0, 1})
        project->execute(
            AddMediaCmd::create(mixer->trackAtIndex(unsigned(track)),
                                TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(track)), 0));
    // The clip gets the project as a weak pointer. The project comes to hold the clip through its
    // track, and an owning pointer back would keep both alive for good.
    auto const clip = std::make_shared<Caption>(shape.captionName, CaptionData::Lower, shape.captionTicks,
                                                std::weak_ptr<ThreadSafe const>(project), true);
    project->execute(AddMediaCmd::create(mixer->trackAtIndex(2), clip, 0));
    std::vector<VtEditorTest::TimedCaption> captions;
    for (auto const& [tick, text] : shape.captions)
        captions.push_back({tick, text});
    VtEditorTest::setCaptions(*project, clip, captions);
    for (auto const& [tick, text] : shape.markers)
        project->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(
            timeline, timeline->toc(), SafeRational(tick, 1), text, 0));
    std::ostringstream out;
    XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    // The temporary stream closes at the end of the statement, so the document is complete on disk
    // before the path is returned.
    std::ofstream(package / "project.xml", std::ios::binary) << out.str();
    return package;
}

std::filesystem::path writeTracksPackage(std::filesystem::path const& folder) {
    using namespace VtMediaLib;
    std::filesystem::path const package = folder / "Tracks.vlproj";
    std::filesystem::create_directories(package / "recordings");
    auto const project = ZuMediaLib::ZuProject::create(30, 1);
    auto const timeline = project->timeline();
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 640.0f));
    project->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 480.0f));
    project->execute(NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int i = 0; i < 3; ++i)
        project->execute(std::make_shared<NewNamedTrackCmd>(mixer, -1));
    for (int track : {0, 1}) {
        std::string const movie =
            (package / "recordings" / ("take" + std::to_string(track) + ".mov")).string();
        // The length falls with the track: 30 * (2 - 0) = 60 frames, two seconds, on the first,
        // and 30 * (2 - 1) = 30 frames, one second, on the second. No sound is written, so media 0
        // of each movie is its picture.
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30 * (2 - track), 64, 48, 30}}, {});
        auto const load = LoadSourceCmd::create(movie);
        project->execute(load);
        project->execute(
            AddMediaCmd::create(mixer->trackAtIndex(unsigned(track)),
                                TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), 0));
    }
    std::ostringstream out;
    XMLOptions options(out);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    std::ofstream(package / "project.xml", std::ios::binary) << out.str();
    return package;
}

std::vector<DamagedDocument> damagedDocuments(std::string const& written) {
    auto const replaced = [&written](std::string const& from, std::string const& to) {
        std::string text = written;
        std::string::size_type const at = text.find(from);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a string. When the text is not found the test is marked failed and the document
        // comes back undamaged.
        EXPECT_NE(at, std::string::npos) << "the written document has no " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    // The same bytes every run.
    std::string noise(4096, '\0');
    unsigned state = 7;
    for (char& byte : noise) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same each time. The byte
        // comes from bits 16 to 23, as the lowest bits of such a generator repeat after few steps.
        // From 7 the first state is 3429651764, which shifted is 52332 and gives the byte 108.
        state = state * 1103515245u + 12345u;
        byte = char(state >> 16);
    }
    // The replacements change the first match only and rely on the document's exact spelling. The
    // two rate cases need a project at 30/1, as both writers above make; at another rate they
    // would fail the expectation in the lambda.
    return {
        {"cut short", written.substr(0, written.size() / 2), "unexpected end of document"},
        {"empty", std::string(), ""},
        {"random bytes", noise, ""},
        {"NULs", std::string(4096, '\0'), ""},
        {"unknown attribute", replaced("<Project ", "<Project colour=\"red\" "), "colour"},
        {"bad number", replaced("editRate=\"30/1\"", "editRate=\"thirty/1\""), "thirty/1"},
        {"0/0 rate", replaced("editRate=\"30/1\"", "editRate=\"0/0\""), "zero denominator"},
    };
}

} // namespace ProgramDocuments
