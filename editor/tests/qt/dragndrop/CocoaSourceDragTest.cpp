// Sources dragged onto the Qt timeline of a real project: an asset-bin source drag arrives as Qt drag
// events carrying "VtEditorDragObject" (made as the asset bin makes it) and a file from the file
// manager as `text/uri-list`; the grabbed timeline shows the yellow frame while the source drag is
// under way and the new clip where it was dropped.
#include "CocoaDragTimeline.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

using VtEditor::Point;
using VtEditor::Rect;

namespace {

class CocoaSourceDragTest : public VtEditorCocoaTest::CocoaDragTimeline {
protected:
    void SetUp() override {
        VtMediaLibTest::writePng(still, 64, 48);
        CocoaDragTimeline::SetUp();
    }

    // Qt's drag events over the timeline's view, as the window system delivers them.
    void enter(QMimeData const& data, QPoint const& position) {
        QDragEnterEvent event(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }
    void move(QMimeData const& data, QPoint const& position) {
        QDragMoveEvent event(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }
    void dropAt(QMimeData const& data, QPoint const& position) {
        QDropEvent event(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }

    std::vector<MediaPtr> clips() const {
        std::vector<MediaPtr> all;
        auto const mixer = p.unifiedMixer();
        for (int i = 0; i < mixer->numTracks(); ++i)
            for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
                all.push_back(clip);
        return all;
    }

    VtMediaLibTest::ScratchFolder folder;
    std::string still = folder.file("still.png");
};

TEST_F(CocoaSourceDragTest, AnAssetBinSourceShowsTheYellowFrameAndLandsWhereItIsDropped) {
    auto const load = VtMediaLib::LoadSourceCmd::create(still);
    p.zu->execute(load);
    QColor const background = grab().pixelColor(at(600, 1));
    auto const before = p.snapshot();
    auto const object = std::make_shared<VtEditor::SourceDragObject>(&drags, load->source(), 90, p.zu);
    drags.startDrag(nullptr, object, nullptr);
    VtEditorCocoaTest::settle();
    // The frame runs along the tracks' area, right of the headers.
    Rect const mixer = hub->globalMixerRect();
    Point const edge(mixer.left() + hub->mixerController()->sideBarWidth(), mixer.top() + mixer.height() / 2);
    Point const local = timelineWidget->mapFromGlobal(edge);
    QPoint const onFrame(static_cast<int>(std::lround(local.x())), static_cast<int>(local.y()));
    // The frame fades in over a fifth of a second; its outer ring is drawn in full yellow.
    QColor const yellow(255, 255, 0);
    for (int i = 0; i < 200 && grab().pixelColor(onFrame) != yellow; ++i)
        QTest::qWait(5);
    EXPECT_EQ(grab().pixelColor(onFrame), yellow);

    QMimeData data;
    data.setData(VtEditor::CocoaDragAdaptor::pasteboardType(), QByteArray());
    enter(data, at(600, 1));
    move(data, at(610, 1));
    dropAt(data, at(610, 1));
    drags.endDrag(true);
    VtEditorCocoaTest::settle();
    auto const placed = clips();
    ASSERT_EQ(placed.size(), 1u);
    long long const start = startOf(placed[0]);
    EXPECT_EQ(trackOf(placed[0]), 1);
    EXPECT_NEAR(start, 600, 20);
    QImage const after = grab();
    EXPECT_NE(after.pixelColor(at(start + 45, 1)), background);
    EXPECT_EQ(after.pixelColor(at(start + 90 + 10, 1)), background);
    EXPECT_NE(after.pixelColor(onFrame), QColor(255, 255, 0));
    p.expectReplays(before);
}

TEST_F(CocoaSourceDragTest, AFileDroppedFromTheFileManagerBecomesAClipInOneUndoStep) {
    QColor const background = grab().pixelColor(at(300, 0));
    auto const before = p.snapshot();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(still))});
    enter(data, at(300, 0));
    move(data, at(305, 0));
    dropAt(data, at(305, 0));
    VtEditorCocoaTest::settle();
    auto const placed = clips();
    ASSERT_EQ(placed.size(), 1u);
    // Five seconds at 30 ticks a second.
    EXPECT_EQ(placed[0]->trackRange().duration(), 150);
    EXPECT_NE(grab().pixelColor(at(startOf(placed[0]) + 75, trackOf(placed[0]))), background);
    EXPECT_EQ(p.undoEntries(), before.undoEntries + 1);
    p.zu->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(p.document(), before.document);
    EXPECT_EQ(grab().pixelColor(at(375, 0)), background);
}

} // namespace
