/*
 * Lets tests run whole export flows as a user would, with real windows, files and child processes.
 * The fixture brings up the application, a window and the progress widget, and its builders lay
 * out a project in stages. A test then begins an exporter, confirms the save panel, waits for the
 * outcome sheet and closes it, and the function from endFunction records the result in end. All
 * waiting goes through waitFor, which runs the event loop on the test's own thread. readMovie
 * decodes the written file for the final checks.
 */
#include "qt/exporter/ExportFlowSupport.h"

#include "FFmpegReadback.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/captions/CaptionLibController.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/CocoaUsageTracker.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace VtEditorExportTest {

// The condition is tested before the clock, so one that already holds passes without running
// events, and one met during a round that overran the limit still counts.
bool waitFor(std::function<bool()> const& condition, std::chrono::milliseconds limit) {
    auto const until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // Handles events for at most 20 ms and returns early when none are pending; the short
        // sleep keeps the loop from using a whole processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Waits for either outcome sheet and turns the failure sheet's texts into the assertion's message.
// whileWaiting runs at the start of every round, before the sheets are looked for, and so at least
// once.
testing::AssertionResult exportSucceeds(std::function<void()> const& whileWaiting) {
    using VtEditor::ExportEndedController;
    QMessageBox* failure = nullptr;
    bool const ended = waitFor([&] {
        if (whileWaiting)
            whileWaiting();
        failure = visibleAlert(ExportEndedController::failureSheetName);
        return failure || visibleAlert(ExportEndedController::successSheetName);
    });
    // A failure sheet is reported before a timeout. On a timeout the pointer is still null and the
    // second message applies.
    if (failure)
        return testing::AssertionFailure()
               << "the export failed: " << failure->text().toStdString() << " "
               << failure->informativeText().toStdString() << " " << failure->detailedText().toStdString();
    if (!ended)
        return testing::AssertionFailure() << "no outcome sheet";
    return testing::AssertionSuccess();
}

// Finds an alert by its object name, which does not depend on the wording shown. A closed box can
// still exist, so only visible ones count. The caller does not own the result and should use it
// before running events again.
QMessageBox* visibleAlert(char const* name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box && box->isVisible() && box->objectName() == name)
            return box;
    return nullptr;
}

void clickButton(QMessageBox& alert, QString const& text) {
    for (QAbstractButton* button : alert.buttons())
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Returns at once, because the click may close the alert and the list of buttons
            // should not be walked further.
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " on " << alert.objectName().toStdString();
}

// Lists the direct children of this process named VtExporter that are still running, read from
// /proc. Without /proc the list is empty.
std::vector<pid_t> runningExporters() {
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    pid_t const self = ::getpid();
    while (dirent* entry = ::readdir(proc)) {
        // atoi gives 0 for entries that are not processes, such as "self", and those are skipped.
        pid_t const pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        // The process may end between the listing and this read. The line is then empty, no
        // parentheses are found and the entry is skipped.
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...
        auto const close = line.rfind(')');
        // The name may itself hold spaces or parentheses, so it runs from the first opening to the
        // last closing one. "412 (VtExporter) S 400" gives the name VtExporter, state S and parent
        // 400.
        auto const open = line.find('(');
        if (close == std::string::npos || open == std::string::npos)
            continue;
        std::string const name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        // State Z is a process that has ended but has not been collected by its parent, so it does
        // not count as running.
        if (parent == self && name == "VtExporter" && state != 'Z')
            found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

// Waits for the panel itself, so it may be called directly after beginExport. A failed ASSERT
// leaves only this function.
void confirmSavePanel(std::string const& path) {
    VtEditor::ExportSavePanel* panel = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = dynamic_cast<VtEditor::ExportSavePanel*>(widget); found && found->isVisible())
                panel = found;
        return panel != nullptr;
    })) << "no save panel";
    fs::path const target(path);
    // The folder is set directly and only the last part of the path is typed.
    panel->setDirectory(QString::fromStdString(target.parent_path().string()));
    auto* field = panel->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    // Removes the proposed name, to which the typed one would otherwise be added.
    field->clear();
    QTest::keyClicks(field, QString::fromStdString(target.filename().string()));
    QTest::keyClick(field, Qt::Key_Return);
}

// The comma expression sets the home and makes the application before the window is constructed,
// since a widget cannot exist without an application; its last value, nullptr, is the window's
// parent.
ExportFlowFixture::ExportFlowFixture()
    : window((VtEditorCocoaTest::useProgramHome(), VtEditorCocoaTest::qtApplication(), nullptr)),
      progress(new VtEditor::CocoaProgressWidget(VtEditor::Rect(0, 0, 200, 200), "ProgressWindow", nullptr)) {
    VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
    VtEditor::CocoaEditorObjectFactory::installScreenMetaDataLoader();
    window.resize(800, 600);
    window.show();
}

ExportFlowFixture::~ExportFlowFixture() {
    // The factory is global, so it is taken away here and the next fixture installs it again.
    VtEditor::EditorObjectFactory::setInstance(nullptr);
    progress->hide();
    // The widget is counted by references, so the fixture gives up its own instead of deleting it.
    progress->release();
}

// Adds the sound to the project without sound. It loads the same take.mov again, which the earlier
// stage has written, and puts its track 1 on the mixer's track 1 from the start.
void ExportFlowFixture::buildProjectWithoutCaptions() {
    buildProjectWithoutSound();
    auto const load = VtMediaLib::LoadSourceCmd::create(scratch.file("take.mov"));
    zu->execute(load);
    ASSERT_TRUE(load->source());
    zu->execute(VtMediaLib::AddMediaCmd::create(
        VtEditor::Veltrano::unifiedMixer(zu)->trackAtIndex(1),
        VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(1)), 0));
}

void ExportFlowFixture::buildProjectWithoutSound() {
    using namespace VtMediaLib;
    zu = ZuMediaLib::ZuProject::create(30, 1);
    std::shared_ptr<Timeline const> const timeline = zu->timeline();
    zu->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 640.0f));
    zu->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 480.0f));
    zu->execute(NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    // The tracks hold the picture, the sound and the captions in that order. All three are made
    // even when the later stages leave some empty, so the indexes are the same in each project.
    for (int i = 0; i < 3; ++i)
        zu->execute(std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(zu), -1));
    std::string const movie = scratch.file("take.mov");
    // Both streams last 1.5 seconds, 45 / 30 and 66150 / 44100, so picture and sound end together.
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{45, 64, 48, 30}},
                               {VtMediaLibTest::AudioShape{66150, 44100, 2, "aac"}});
    auto const load = LoadSourceCmd::create(movie);
    zu->execute(load);
    auto const source = load->source();
    ASSERT_TRUE(source) << movie;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(zu);
    // Only the picture is placed. The file has sound, but the project does not until the next
    // stage adds it.
    zu->execute(AddMediaCmd::create(mixer->trackAtIndex(0),
                                    TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), 0));
    // Both entries, at 10 and 30, lie within the 45 frames of the movie.
    for (auto const& [tick, text] : {std::pair<long long, char const*>{10, "One"}, {30, "Two"}})
        zu->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(timeline, timeline->toc(),
                                                                            SafeRational(tick, 1), text, 0));
}

void ExportFlowFixture::buildProject() {
    buildProjectWithoutCaptions();
    CapscribeNS::CAPTION_POINT point;
    // Times are in milliseconds: 300 + 700 ends the caption at 1000, which an SRT file writes as
    // 00:00:00,300 --> 00:00:01,000, within the movie's 1.5 seconds.
    point.start = 300;
    point.duration = 700;
    point.text = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0 Hello {\\b world}}";
    auto const caption = VtEditor::CaptionLibController::captionMediaFromPoints({point}, zu);
    ASSERT_TRUE(caption);
    // Placed at 0 because the caption's own points already carry its start time.
    zu->execute(
        VtMediaLib::AddMediaCmd::create(VtEditor::Veltrano::unifiedMixer(zu)->trackAtIndex(2), caption, 0));
}

// The function points to this fixture, so the export must have ended before the fixture goes.
// Calls are counted so that a test can wait for the end; a test with several exports resets end
// between them.
std::function<void(bool)> ExportFlowFixture::endFunction() {
    return [this](bool succeeded) {
        ++end.calls;
        end.succeeded = succeeded;
    };
}

// Gives -1 without a tracker and 0 for a key not counted yet, so tests compare a value from before
// the export with one from after it.
long long ExportFlowFixture::usage(std::string const& key) const {
    VtEditor::CocoaUsageTracker* const tracker = VtEditor::CocoaUsageTracker::instance();
    if (!tracker)
        return -1;
    return tracker->permanentCounts().integerValue(key).value_or(0);
}

// Facts about a stream that the file does not have keep their defaults.
MovieFacts readMovie(std::string const& path) {
    MovieFacts facts;
    VtMovieReadback::MovieFile movie(path);
    int const video = movie.bestStream(AVMEDIA_TYPE_VIDEO);
    int const audio = movie.bestStream(AVMEDIA_TYPE_AUDIO);
    if (video >= 0) {
        AVCodecParameters const& parameters = *movie.stream(video).codecpar;
        facts.video = avcodec_get_name(parameters.codec_id);
        facts.width = parameters.width;
        facts.height = parameters.height;
    }
    if (audio >= 0)
        facts.audio = avcodec_get_name(movie.stream(audio).codecpar->codec_id);
    // FFmpeg counts the duration in units of 1 / AV_TIME_BASE, so 1500000 is 1.5 seconds. An
    // unknown duration is negative and leaves the default.
    if (movie.format()->duration > 0)
        facts.seconds = static_cast<double>(movie.format()->duration) / AV_TIME_BASE;
    movie.decode({video, audio}, [&](int stream, AVFrame& frame) {
        if (stream == video) {
            ++facts.videoFrames;
            return;
        }
        // Only the first channel is measured, and as an absolute value, so a negative peak counts
        // as well.
        for (int i = 0; i < frame.nb_samples; ++i)
            facts.soundPeak =
                std::max(facts.soundPeak, double(std::fabs(VtMovieReadback::sampleAt(frame, 0, i))));
    });
    return facts;
}

} // namespace VtEditorExportTest
