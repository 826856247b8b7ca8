// What the export flows' tests share: a project of real clips (a movie with its sound, a caption,
// markers), a project window standing in for the document's, the Qt factory installed, private
// folders for the settings and the crash hand-off, and waits on the event loop for what a user would
// see (a panel, a sheet, the end). Main thread only.
#pragma once

#include "actionlib/ZuProject.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "fixtures/MediaFixtures.h"

#include <QMainWindow>
#include <QMessageBox>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace VtEditorExportTest {

// Processes events until the condition holds or the time passes; answers the condition.
bool waitFor(std::function<bool()> const& condition,
             std::chrono::milliseconds limit = std::chrono::seconds(120));

// The first visible widget of the type with that object name, or null.
template <class T> T* findVisible(char const* name);
QMessageBox* visibleAlert(char const* name);
// Clicks the alert's button with that text.
void clickButton(QMessageBox& alert, QString const& text);

// Processes events until the export's outcome sheet shows: success for the success sheet. The
// failure sheet ends the wait as soon as it shows, its words in the message, so that an export that
// failed (an exporter that crashed at its end among them) is told at once, not after the time limit.
testing::AssertionResult exportSucceeds(std::function<void()> const& whileWaiting = {});

// The exporter processes this process started that still run.
std::vector<pid_t> runningExporters();

// Types the name into the export save panel and confirms it with Return.
void confirmSavePanel(std::string const& path);

class ExportFlowFixture {
public:
    ExportFlowFixture();
    ~ExportFlowFixture();

    // Built as the editor builds a new project (a 640 x 480 canvas, the editor's tracks, no other
    // mixer): a movie's pictures and its 440 Hz sound over [0, 45), a caption "Hello <b>world</b>"
    // over [9, 30) and two markers (10 "One", 30 "Two").
    void buildProject();
    // The same without any caption.
    void buildProjectWithoutCaptions();
    // The movie's pictures alone.
    void buildProjectWithoutSound();

    struct End {
        int calls = 0;
        bool succeeded = false;
    };
    std::function<void(bool)> endFunction();

    // The usage counter's value.
    long long usage(std::string const& key) const;

    VtMediaLibTest::ScratchFolder scratch;
    std::shared_ptr<ZuMediaLib::ZuProject> zu;
    QMainWindow window;
    VtEditor::CocoaProducer producer;
    VtEditor::CocoaProgressWidget* progress;
    End end;
};

// The streams of a produced movie, read with FFmpeg.
struct MovieFacts {
    std::string video;
    std::string audio;
    int width = 0;
    int height = 0;
    int videoFrames = 0;
    double seconds = 0;
    double soundPeak = 0;
};
MovieFacts readMovie(std::string const& path);

} // namespace VtEditorExportTest
