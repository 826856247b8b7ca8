// The scriptable project of a real document on a private X server: made when the document opens and
// listed by the application, the document's path, the application's addMedia at the window's playhead,
// and the project gone from the bus when its document closes.
#include "AppleScriptBusTestSupport.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/XvfbServer.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QRectF>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using AppleScriptBusTest::errorName;
using AppleScriptBusTest::pathOf;
using AppleScriptBusTest::pathsOf;
using AppleScriptBusTest::ScriptClient;

QString const documentTestRoot = "/org/veltrano/Veltrano";

class AppleScriptDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        if (!KryCaptureTest::XvfbServer::shared().running())
            GTEST_SKIP() << "no private X server for project windows";
        ::setenv("XDG_DATA_HOME", (scratch.path() / "data").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    VtMediaLibTest::ScratchFolder scratch;
    ScriptClient client;
};

TEST_F(AppleScriptDocumentTest, ADocumentsProjectIsListedTakesMediaAtThePlayheadAndGoesWithTheDocument) {
    VtEditor::VeltranoZuDocController controller;
    VtEditor::EditorDocument* document = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(document && document->scriptingProject());
    QString const path = document->scriptingProject()->objectPath();
    EXPECT_TRUE(pathsOf(client.get(documentTestRoot, "Application", "projects")).contains(path));
    // An untitled project's package is the editor's scratch one: its path is empty, as the reference says.
    EXPECT_EQ(client.get(path, "Project", "path").toString(), QString());

    // The track's row of the window's timeline, in the editor's screen coordinates.
    QVariant const rect = client.get(path + "/track/0", "Track", "trackRect");
    ASSERT_EQ(rect.metaType(), QMetaType::fromType<QDBusArgument>());
    QList<double> const row = qdbus_cast<QList<double>>(rect.value<QDBusArgument>());
    ASSERT_EQ(row.size(), 4);
    EXPECT_GT(row[2], 0.0);
    EXPECT_GT(row[3], 0.0);

    std::string const movie = scratch.file("movie.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}},
                               {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
    // The playhead stays within the timeline: a first clip gives it room.
    ASSERT_EQ(
        client.command(path, "Project", "addMedia", {{"file", QString::fromStdString(movie)}, {"atTime", 0}})
            .type(),
        QDBusMessage::ReplyMessage);
    document->setPlayheadTime(20.0f);
    ASSERT_EQ(document->playheadTime(), 20.0f);
    // Without "atTime" the clip goes to the playhead of the project in front; the file is in the bin
    // already, so it is placed, not loaded again.
    QDBusMessage const added = client.command(documentTestRoot, "Application", "addMedia",
                                              {{"file", QString::fromStdString(movie)}});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    QString const second = pathOf(added);
    EXPECT_TRUE(second.startsWith(path + "/clip/"));
    auto const mixer = VtEditor::Veltrano::unifiedMixer(document->project());
    std::vector<long long> starts;
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            starts.push_back(clip->trackRange().start());
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<long long>{0, 20}));
    // Each clip's box on the timeline lies where its time puts it: the later one further right, by the
    // length of 20 ticks.
    std::vector<std::pair<long long, QRectF>> boxes;
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            boxes.emplace_back(clip->trackRange().start(), document->scriptingProject()->rectForMedia(clip));
    std::sort(boxes.begin(), boxes.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].second.width(), 0.0);
    EXPECT_NEAR(boxes[1].second.x() - boxes[0].second.x(), boxes[0].second.width() * 20.0 / 30.0, 1.0);
    auto const bin = document->project()->sourceBin();
    EXPECT_EQ(std::distance(bin->begin(), bin->end()), 1);

    controller.closeDocument(document);
    EXPECT_FALSE(pathsOf(client.get(documentTestRoot, "Application", "projects")).contains(path));
    EXPECT_EQ(errorName(client.getMessage(path, "Project", "width")),
              "org.veltrano.Veltrano.Error.NoSuchObject");
    EXPECT_EQ(errorName(client.command(documentTestRoot, "Application", "addMedia",
                                       {{"file", QString::fromStdString(movie)}})),
              "org.veltrano.Veltrano.Error.NoSuchObject");
}

TEST_F(AppleScriptDocumentTest, TheApplicationAnswersItsQueriesWithoutARecorder) {
    EXPECT_EQ(client.get(documentTestRoot, "Application", "isRecording").toBool(), false);
    EXPECT_TRUE(client.get(documentTestRoot, "Application", "cameras").toStringList().isEmpty());
    QVariant const zoom = client.get(documentTestRoot, "Application", "zoomValue");
    EXPECT_EQ(zoom.metaType().id(), QMetaType::Double);
    EXPECT_EQ(errorName(client.command(documentTestRoot, "Application", "startRecording", {{"camera", 1}})),
              "org.freedesktop.DBus.Error.InvalidArgs");
    // A region is four 16-bit numbers: top, left, bottom, right.
    EXPECT_EQ(errorName(client.command(
                  documentTestRoot, "Application", "startRecording",
                  {{"recordingRegion", QVariant::fromValue(QList<double>{10, 20, 110, 220})}})),
              "org.freedesktop.DBus.Error.InvalidArgs");
    QDBusMessage const region = client.command(
        documentTestRoot, "Application", "startRecording",
        {{"recordingRegion", QVariant::fromValue(VtEditor::AppleScriptShortQuad{10, 20, 110, 220})}});
    EXPECT_EQ(region.type(), QDBusMessage::ReplyMessage) << region.errorMessage().toStdString();
}

} // namespace
