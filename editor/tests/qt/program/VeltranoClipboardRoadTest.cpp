// A user's road through the clipboard of the real program with two projects open: the sample's clips
// copied in its window with Ctrl+A and Ctrl+C paste with Ctrl+V in the other project's window, saved
// there with their movie among that project's media and their animations (the zoom-and-pan, the
// callout's, the cursor's) filed with that project's own; then text that another program put on the
// clipboard pastes with Ctrl+V as a new text reading it, and the copied clips do not come again. Once
// the sample's window is closed and nothing holds its project, the other project goes on copying,
// pasting and saving the clips it took, whose media stay in its own package.
#include "ProgramDocuments.h"
#include "ProgramScreen.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/FileText.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProgramScreen::press;
using ProgramScreen::Screen;
using ProgramScreen::waitFor;

// Another program holding text on the X clipboard, as an editor or a terminal does after a copy: it
// owns the CLIPBOARD selection and answers the requests for it (the list of its types, and the text
// as UTF-8) on a thread of its own, which alone uses its connection.
class TextClipboardOwner {
public:
    explicit TextClipboardOwner(std::string text) : m_text(std::move(text)) {
        m_thread = std::thread([this] { serve(); });
    }
    ~TextClipboardOwner() {
        m_stop = true;
        m_thread.join();
    }
    TextClipboardOwner(TextClipboardOwner const&) = delete;
    TextClipboardOwner& operator=(TextClipboardOwner const&) = delete;

    // Whether it has taken the clipboard (or failed to reach the server).
    bool owns() const { return m_owns; }
    bool failed() const { return m_failed; }

private:
    void serve() {
        Display* display = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
        if (!display) {
            m_failed = true;
            return;
        }
        Window const window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        Atom const clipboard = XInternAtom(display, "CLIPBOARD", False);
        Atom const targets = XInternAtom(display, "TARGETS", False);
        Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom const plain = XInternAtom(display, "text/plain;charset=utf-8", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        XSync(display, False);
        m_owns = XGetSelectionOwner(display, clipboard) == window;
        m_failed = !m_owns;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        while (!m_stop) {
            if (!XPending(display)) {
                poll(&connection, 1, 50);
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionRequest)
                continue;
            XSelectionRequestEvent const& request = event.xselectionrequest;
            XSelectionEvent answer{};
            answer.type = SelectionNotify;
            answer.display = display;
            answer.requestor = request.requestor;
            answer.selection = request.selection;
            answer.target = request.target;
            answer.time = request.time;
            answer.property = request.property != None ? request.property : request.target;
            if (request.target == targets) {
                Atom const offered[] = {targets, utf8, plain, XA_STRING};
                XChangeProperty(display, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char const*>(offered), int(std::size(offered)));
            } else if (request.target == utf8 || request.target == plain || request.target == XA_STRING) {
                XChangeProperty(display, request.requestor, answer.property, request.target, 8,
                                PropModeReplace, reinterpret_cast<unsigned char const*>(m_text.data()),
                                int(m_text.size()));
            } else {
                answer.property = None;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
            XFlush(display);
        }
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    std::string const m_text;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_owns{false};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

// What a saved package holds: its clips on the unified mixer, its sources and the animations of its
// action bins; -1 each when it does not read.
struct PackageHolds {
    int clips = -1;
    int sources = -1;
    int animations = -1;
    // The media files its sources name.
    std::vector<fs::path> sourceFiles;
};

PackageHolds packageHolds(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    PackageHolds held;
    if (!project)
        return held;
    held.clips = 0;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int t = 0; mixer && t < mixer->numTracks(); ++t)
        held.clips += mixer->trackAtIndex(unsigned(t))->numMedias();
    VtMediaLib::SourceBin const& bin = *project->sourceBin();
    held.sources = int(std::distance(bin.begin(), bin.end()));
    for (auto const& source : bin)
        held.sourceFiles.emplace_back(source->mediaFileStats()->filename());
    held.animations = project->actionBin()->numActions() + project->afActionBin()->numActions() +
                      project->audioActionBin()->numActions();
    return held;
}

// Gives the first clip of the package's unified mixer an animation of its opacity, written into the
// package's document as a save writes it.
bool animateFirstClip(fs::path const& package) {
    auto const project = ProgramDocuments::readPackageProject(package / "project.xml", package);
    auto const mixer = project ? VtEditor::Veltrano::unifiedMixer(project) : nullptr;
    if (!mixer || mixer->numTracks() == 0 || mixer->trackAtIndex(0)->numMedias() == 0)
        return false;
    auto const clip = mixer->trackAtIndex(0)->allMedias().front();
    ZuMediaLib::ActionDescription fade;
    fade.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("opacity", ZuMediaLib::OrigToModified(), "0.25"));
    auto const add = ZuMediaLib::AddActionCmd::create(
        clip, project->actionBin(), fade, VtMediaLib::SafeRational(10), VtMediaLib::SafeRational(20));
    return project->zuExecute(add) && add->createdAction() &&
           VtEditor::ProjectDocumentFile::writeOutXML(*project, package.string(), false, true) == 0;
}

int timesWritten(std::string const& text, std::string const& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

using VeltranoClipboardRoadTest = ProgramScreen::RoadTest;

TEST_F(VeltranoClipboardRoadTest,
       ClipsCopiedInOneProjectPasteInAnotherAndTextFromAnotherProgramPastesAsText) {
    std::string output;
    ASSERT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
    fs::path const sample = m_scratch.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(animateFirstClip(sample)) << "the sample's clip could not be animated";
    fs::path const other = ProgramDocuments::writeSharePackage(m_scratch.path() / "other", {});
    PackageHolds const sampleHeld = packageHolds(sample);
    PackageHolds const before = packageHolds(other);
    ASSERT_GT(sampleHeld.clips, 0);
    ASSERT_GT(before.clips, 0);
    ASSERT_GT(sampleHeld.animations, 0);

    KryCaptureTest::TestProcess veltrano;
    Screen screen;
    ASSERT_TRUE(screen.connected());
    ASSERT_TRUE(veltrano.start({VT_VELTRANO_PATH, sample.string(), other.string()},
                               ProgramScreen::editorEnvironment(m_scratch.path())));
    Window sampleWindow = 0;
    Window otherWindow = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            sampleWindow = screen.findWindow("sample");
            otherWindow = screen.findWindow("Road");
            return sampleWindow != 0 && otherWindow != 0;
        },
        std::chrono::seconds(60)))
        << "both project windows did not show\n"
        << screen.describeWindows();
    // Each project's window comes to the front as it opens, the last one opened last: the sample is
    // brought forward only after that, or the other window's turn would take the keys meant for it.
    ASSERT_TRUE(waitFor([&] { return screen.hasFocus(otherWindow); }, std::chrono::seconds(20)))
        << "the project opened last did not come to the front\n"
        << screen.describeWindows();
    KryCaptureTest::XTestClient keys;
    ASSERT_TRUE(keys.connected());
    // In front of the other window, which may lie over it.
    ASSERT_TRUE(waitFor([&] { return keys.activate(sampleWindow) && screen.hasFocus(sampleWindow); },
                        std::chrono::seconds(20)));
    keys.raise(sampleWindow);
    ASSERT_TRUE(ProgramScreen::clipsShow(screen, sampleWindow)) << "the sample's clips did not show";
    press(keys, {"Control_L", "a"}); // Edit > Select All
    // Still the sample's keys: a window that takes the front late (the desktop's turn for one of the
    // windows as they opened) is given the front back.
    ASSERT_TRUE(waitFor([&] { return keys.activate(sampleWindow) && screen.hasFocus(sampleWindow); },
                        std::chrono::seconds(20)));
    press(keys, {"Control_L", "c"}); // Edit > Copy

    ASSERT_TRUE(waitFor([&] { return keys.activate(otherWindow) && screen.hasFocus(otherWindow); },
                        std::chrono::seconds(20)));
    press(keys, {"Control_L", "v"}); // Edit > Paste
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Road*") != 0; }, std::chrono::seconds(10)))
        << "Ctrl+V did not paste the sample's clips into the other project\n"
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::saveWithKeys(keys, screen, otherWindow, other / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    PackageHolds const pasted = packageHolds(other);
    EXPECT_EQ(pasted.clips, before.clips + sampleHeld.clips);
    EXPECT_EQ(pasted.sources, before.sources + sampleHeld.sources) << "the sample's media came along";
    EXPECT_EQ(pasted.animations, before.animations + sampleHeld.animations)
        << "the sample's animations came along";
    EXPECT_EQ(packageHolds(sample).clips, sampleHeld.clips);
    std::string const otherFolder = fs::weakly_canonical(other).string() + "/";
    for (fs::path const& file : pasted.sourceFiles)
        EXPECT_EQ(fs::weakly_canonical(file).string().rfind(otherFolder, 0), 0u)
            << file << " lies outside the package it was saved in";

    // The sample's window closes; a copy made in the other window then lets go of the sample's
    // project, and the clips pasted from it are that project's own: they copy, paste and save there.
    screen.close(sampleWindow);
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("sample") == 0; }, std::chrono::seconds(20)))
        << "the sample's window did not close\n"
        << screen.describeWindows();
    ASSERT_TRUE(waitFor([&] { return keys.activate(otherWindow) && screen.hasFocus(otherWindow); },
                        std::chrono::seconds(20)));
    press(keys, {"Control_L", "a"});
    press(keys, {"Control_L", "c"});
    press(keys, {"Control_L", "v"});
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Road*") != 0 || !veltrano.running(); },
                        std::chrono::seconds(10)))
        << "Ctrl+V did not paste the copied clips again\n"
        << screen.describeWindows();
    ASSERT_TRUE(veltrano.running()) << "the program ended once the sample's project was gone";
    ASSERT_TRUE(ProgramScreen::saveWithKeys(keys, screen, otherWindow, other / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    PackageHolds const again = packageHolds(other);
    EXPECT_EQ(again.clips, 2 * pasted.clips);
    EXPECT_EQ(again.sources, pasted.sources);
    EXPECT_EQ(again.animations, 2 * pasted.animations);
    EXPECT_EQ(packageHolds(sample).clips, sampleHeld.clips);

    // Another program copies text: the clipboard's newest content is what Ctrl+V pastes now.
    TextClipboardOwner const elsewhere("Quokka");
    ASSERT_TRUE(waitFor([&] { return elsewhere.owns() || elsewhere.failed(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(elsewhere.owns()) << "the test could not take the clipboard";
    int const quokkas = timesWritten(VtEditorTest::readFile(other / "project.xml"), "Quokka");
    ASSERT_TRUE(waitFor([&] { return keys.activate(otherWindow) && screen.hasFocus(otherWindow); },
                        std::chrono::seconds(20)));
    press(keys, {"Control_L", "v"});
    ASSERT_TRUE(waitFor([&] { return screen.findWindow("Road*") != 0; }, std::chrono::seconds(10)))
        << "Ctrl+V did not paste the other program's text\n"
        << screen.describeWindows();
    // The new text takes the typing; Escape leaves it as it reads.
    press(keys, {"Escape"});
    ASSERT_TRUE(ProgramScreen::saveWithKeys(keys, screen, otherWindow, other / "project.xml"))
        << "File > Save did not end with the project written\n"
        << screen.describeWindows();
    PackageHolds const texted = packageHolds(other);
    EXPECT_EQ(texted.clips, again.clips + 1) << "one new text, not the copied clips again";
    EXPECT_EQ(texted.sources, again.sources);
    EXPECT_EQ(texted.animations, again.animations);
    EXPECT_GT(timesWritten(VtEditorTest::readFile(other / "project.xml"), "Quokka"), quokkas);

    EXPECT_TRUE(ProgramScreen::quitWithKeys(keys, otherWindow, veltrano))
        << "the program did not end after File > Quit\n"
        << screen.describeWindows();
}

} // namespace
