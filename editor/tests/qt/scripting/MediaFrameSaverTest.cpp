// Saving a frame of a clip through a real private session bus: a still picture written by FFmpeg,
// drawn at its scale times the factor into the next free "Frame<n>.png" on the desktop (never over a
// file that is there), and a named error with no file for a clip that has no still picture.
#include "editor/qt/scripting/MediaFrameSaver.h"

#include "ScriptedClipFixture.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

class MediaFrameSaverTest : public ScriptedClipTest {
protected:
    void SetUp() override {
        ScriptedClipTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        ASSERT_TRUE(desktop.startsWith(home.path())) << desktop.toStdString();
    }
    void TearDown() override { qputenv("HOME", m_oldHome); }

    // A still of a 640 x 480 PNG on unified track 0.
    std::shared_ptr<VtMediaLib::Media const> still() {
        std::string const file = scratch.file("still.png");
        VtMediaLibTest::writePng(file, 640, 480);
        auto const load = VtMediaLib::LoadSourceCmd::create(file);
        EXPECT_TRUE(project.zu->execute(load));
        auto const add = VtEditor::AddUnifiedMediasFromSourceCmd::create(
            load->source(), 0, project.unifiedMixer(), 0, 30, VtEditor::Size(640, 480));
        EXPECT_TRUE(project.zu->execute(add));
        return project.unifiedTrack(0)->mediaAtTime(0).second;
    }

    QTemporaryDir home;
    QString desktop;
    VtMediaLibTest::ScratchFolder scratch;

private:
    QByteArray m_oldHome;
};

TEST_F(MediaFrameSaverTest, AStillIsDrawnAtItsScaleTimesTheFactorIntoTheNextFreeFrameFile) {
    auto const clip = still();
    ASSERT_NE(nullptr, clip);
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "xScale", 0.5).type());
    auto const before = project.snapshot();

    QDBusMessage const first = client.command(path(clip), "Media", "saveFrame", {{"scaleBy", 2}});
    ASSERT_NE(QDBusMessage::ErrorMessage, first.type()) << first.errorMessage().toStdString();
    EXPECT_EQ(desktop + "/Frame.png", first.arguments().value(0).toString());
    QImage const picture(desktop + "/Frame.png");
    EXPECT_EQ(QSize(640, 960), picture.size());

    QDBusMessage const second = client.command(path(clip), "Media", "saveFrame");
    EXPECT_EQ(desktop + "/Frame1.png", second.arguments().value(0).toString());
    EXPECT_EQ(QSize(320, 480), QImage(desktop + "/Frame1.png").size());

    // A file put in the way is kept; the next number is taken.
    QFile blocker(desktop + "/Frame2.png");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("mine");
    blocker.close();
    QDBusMessage const third = client.command(path(clip), "Media", "saveFrame");
    EXPECT_EQ(desktop + "/Frame3.png", third.arguments().value(0).toString());
    QFile kept(desktop + "/Frame2.png");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("mine"), kept.readAll());
    project.expectUnchanged(before);
}

TEST_F(MediaFrameSaverTest, AClipWithoutAStillPictureWritesNothingAndSaysSo) {
    for (ClipKind clipKind : {ClipKind::Video, ClipKind::Audio, ClipKind::Callout}) {
        auto const clip = project.placeOnUnified(clipKind, 0, 0, 30);
        QDBusMessage const reply = client.command(path(clip), "Media", "saveFrame");
        EXPECT_EQ(kind("InvalidArgument"), error(reply)) << VtTest::kindName(clipKind);
        project.removeFromItsTrack(clip);
    }
    EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(kind("InvalidArgument"),
              error(client.command(path(still()), "Media", "saveFrame", {{"scaleBy", 0}})));
}

// A factor past the scale's range, and a picture too large to write within a script's wait, are refused
// before anything is written, each said as what it is: the range, or the size the frame would have.
TEST_F(MediaFrameSaverTest, AFactorOutOfRangeOrAFrameTooLargeIsRefusedSayingWhyAndWritesNothing) {
    auto const clip = still();
    ASSERT_NE(nullptr, clip);
    struct Case {
        double scaleBy;
        double clipScale;
        QString says;
    };
    std::vector<Case> const cases = {
        {100, 1, "scaleBy is above 0 and at most 10, not 100"},
        {1e6, 1, "scaleBy is above 0 and at most 10, not 1000000"},
        {-1, 1, "scaleBy is above 0 and at most 10, not -1"},
        {10, 10,
         "the frame would be 64000 x 48000 pixels: a saved frame is at most 8192 pixels each way, "
         "give a smaller scaleBy"},
        {10, 1.3,
         "the frame would be 8320 x 6240 pixels: a saved frame is at most 8192 pixels each way, "
         "give a smaller scaleBy"},
    };
    for (Case const& c : cases) {
        ASSERT_NE(QDBusMessage::ErrorMessage, client.set(path(clip), "Media", "scale", c.clipScale).type());
        QDBusMessage const reply = client.command(path(clip), "Media", "saveFrame", {{"scaleBy", c.scaleBy}});
        EXPECT_EQ(kind("InvalidArgument"), error(reply)) << c.scaleBy;
        EXPECT_EQ(c.says.toStdString(), reply.errorMessage().toStdString());
    }
    EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());
}

TEST_F(MediaFrameSaverTest, TheNextPathCountsPastEveryTakenName) {
    QDir().mkpath(desktop);
    EXPECT_EQ(desktop + "/Frame.png", VtEditor::MediaFrameSaver::nextFramePath(desktop));
    for (char const* name : {"Frame.png", "Frame1.png"}) {
        QFile file(desktop + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(desktop + "/Frame2.png", VtEditor::MediaFrameSaver::nextFramePath(desktop));
}

} // namespace
