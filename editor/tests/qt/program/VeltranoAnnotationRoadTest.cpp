// A user's road from a callout to the annotation library in the real program: a package holding one
// callout opens under a private X server with a window manager, View > Properties opens the
// properties column, a click on the callout's clip selects it, the inspector's Save button writes one
// new annotation into the user's library, and a second click writes nothing more.
#include "ProgramScreen.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// "callout.vlproj": a 640 x 480 project whose one track holds a thought bubble over its first five
// seconds, with an outline of its own so that the library holds nothing like it.
fs::path writeCalloutPackage(fs::path const& folder) {
    using namespace VtMediaLib;
    fs::path const package = folder / "callout.vlproj";
    fs::create_directories(package / "media");
    fs::create_directories(package / "recordings");
    auto project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    project->execute(NewVisualMixerCmd::create(640.0F, 480.0F));
    auto mixer = NewMixerCmd::create("UnifiedMixer");
    project->execute(mixer);
    auto track = NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1);
    project->execute(track);
    std::weak_ptr<ThreadSafe const> const lock(project);
    std::ifstream drawing(VtBase::platform::resourcesDirectory() / "AnnotationsBin" / "Callout" /
                          "Thought.xml");
    refcount_ptr<VectorNode> const root = VectorNodeParser::create()->parse(drawing, lock);
    root->children().front()->parameter<double>("stroke-width")->changeKeyFrame(0, 27.0);
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, 150), lock));
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    project->execute(AddMediaCmd::create(track->createdTrack(), callout, 0));
    std::ofstream document(package / "project.xml", std::ios::trunc);
    XMLOptions options(document);
    options.setRelativePath(package.string());
    project->toXML(options, 0, std::string());
    return package;
}

std::size_t annotationRoadFileCount(fs::path const& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); ++it)
        ++count;
    return count;
}

void annotationRoadClick(KryCaptureTest::XTestClient& input, int x, int y) {
    input.moveTo(x, y);
    input.sync();
    input.buttonDown(1);
    input.sync();
    input.buttonUp(1);
    input.sync();
}

using VeltranoAnnotationRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoAnnotationRoadTest, TheInspectorsSaveButtonWritesOneAnnotation) {
    fs::path const package = writeCalloutPackage(m_scratch.path());
    fs::path const library = m_scratch.path() / "home" / ".local" / "share" / "Veltrano" / "AnnotationsBin";
    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    Window const window = startEditor(veltrano, screen, package, "callout");
    ASSERT_NE(window, 0u) << "the project window did not show";
    KryCaptureTest::XTestClient input;
    ASSERT_TRUE(input.connected());
    input.activate(window);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    input.windowBounds(window, &left, &top, &width, &height);
    ASSERT_GT(width, 400);

    ASSERT_TRUE(ProgramScreen::openPropertiesColumn(input, screen, window, width, height))
        << "the properties column did not open";

    int const clipX = 45;
    int clipY = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int y = height - 32; y > height - 243 && clipY < 0; --y) {
                if (screen.countInColumn(window, clipX, y, y + 1, ProgramScreen::isClipBoxBottom) > 0)
                    clipY = y - 8;
            }
            return clipY > 0;
        },
        std::chrono::seconds(30)))
        << "the callout's clip did not show in the timeline";
    annotationRoadClick(input, left + clipX, top + clipY);

    // The inspector's header shows the callout panel's title, Reset, Global and Save, Save rightmost:
    // its last light text pixel lies inside the button.
    auto const isLabel = [](ProgramScreen::Rgb const& c) {
        return c.red > 150 && c.green > 150 && c.blue > 150;
    };
    int saveX = -1;
    int saveY = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            for (int y = 20; y < 60 && saveX < 0; ++y) {
                std::vector<ProgramScreen::Rgb> const pixels = screen.row(window, y);
                int labels = 0;
                int rightmost = -1;
                for (int x = width - 300; x < static_cast<int>(pixels.size()) - 2; ++x)
                    if (isLabel(pixels[x])) {
                        ++labels;
                        rightmost = x;
                    }
                // The row crosses four words of the header.
                if (labels > 12 && rightmost > width - 60) {
                    saveX = rightmost - 6;
                    saveY = y + 2;
                }
            }
            return saveX > 0;
        },
        std::chrono::seconds(20)))
        << "the inspector's Save button did not show for the selected callout";

    annotationRoadClick(input, left + saveX, top + saveY);
    fs::path const callouts = library / "Callout";
    std::size_t const defaults =
        annotationRoadFileCount(VtBase::platform::resourcesDirectory() / "AnnotationsBin" / "Callout");
    ASSERT_GT(defaults, 0u);
    EXPECT_TRUE(
        waitFor([&] { return annotationRoadFileCount(callouts) == defaults + 1; }, std::chrono::seconds(20)))
        << "Save wrote no annotation: " << annotationRoadFileCount(callouts) << " files beside " << defaults
        << " defaults";

    // Again: the library holds it already. View > Properties closes the column after the click is
    // handled, so the folder is looked at once the second save has run.
    annotationRoadClick(input, left + saveX, top + saveY);
    ProgramScreen::press(input, {"Control_L", "Alt_L", "i"});
    ASSERT_TRUE(waitFor(
        [&] {
            return screen.countInColumn(window, width - 150, 100, height - 300, [](int r, int g, int b) {
                return r == 31 && g == 31 && b == 31;
            }) == 0;
        },
        std::chrono::seconds(20)))
        << "the properties column did not close";
    EXPECT_EQ(annotationRoadFileCount(callouts), defaults + 1);
}

} // namespace
