/*
 * Checks how a view's drag handler routes Qt drag events: dragged files go to the widget, drags of
 * the editor's own type to the shared CocoaDragAdaptor. The fixture shows a window with one child
 * target, and its helpers send hand-built events to the child's view and return whether they were
 * accepted. The recording widget and adaptor write their calls down as text with a screen point,
 * so tests compare whole call sequences. The shared adaptor is process-wide and is cleared after
 * each test. The last test sends mouse events instead and follows the scrolling past an edge.
 */
#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"

#include "editor/core/widgets/AutoscrollObserver.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using VtEditor::CocoaDragAdaptor;
using VtEditor::CocoaWidgetViewDragHandler;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Recorders and expectations both build their text here, so calls compare as plain strings.
// Coordinates are cut to whole numbers: "entered" at (7.9, 8) gives "entered (7, 8)".
std::string at(std::string const& what, Point const& point) {
    return what + " (" + std::to_string(static_cast<int>(point.x())) + ", " +
           std::to_string(static_cast<int>(point.y())) + ")";
}

// A widget that takes (or refuses) dragged files and says what it heard, at screen points.
class FileDropWidget : public RecordingWidget {
public:
    FileDropWidget(Rect const& geometry, Widget* parent) : RecordingWidget(geometry, parent) {}

    // Read when a drag enters, so a test can change the answer between two drags.
    bool acceptsFiles = true;
    bool takesDrop = true;
    // Set to the word of a call, such as "updated", to make that call throw; left unset, it
    // matches none of them.
    std::string throwsIn;
    std::vector<std::string> heard;
    // The files of the latest entering, refused or not.
    std::vector<std::string> paths;

    bool fileDragEntered(std::vector<std::string> const& files, Point const& point) override {
        paths = files;
        note("entered", point);
        return acceptsFiles;
    }
    bool fileDragUpdated(Point const& point) override {
        note("updated", point);
        return true;
    }
    void fileDragExited(Point const& point) override { note("exited", point); }
    bool fileDragDropped(Point const& point) override {
        note("dropped", point);
        return takesDrop;
    }

private:
    void note(std::string const& what, Point const& point) {
        // Recorded before the throw, so a failing call still shows in the list.
        heard.push_back(at(what, point));
        if (throwsIn == what)
            throw std::runtime_error(what + " failed");
    }
};

// Stands in for the drag controller's side of the editor's own drags.
class RecordingAdaptor : public CocoaDragAdaptor {
public:
    // One answer for entering, update and drop alike; a test may change it in the middle of a
    // drag.
    bool accepts = true;
    std::vector<std::string> heard;
    // One entry for each update; the other calls carry no modifier flags.
    std::vector<long> flags;

    Qt::DropAction dragEntered(QMimeData const&, Point const& point) override {
        heard.push_back(at("entered", point));
        return accepts ? Qt::CopyAction : Qt::IgnoreAction;
    }
    Qt::DropAction dragUpdate(QMimeData const&, Point const& point, long modifierFlags) override {
        heard.push_back(at("update", point));
        flags.push_back(modifierFlags);
        return accepts ? Qt::CopyAction : Qt::IgnoreAction;
    }
    void dragExited(QMimeData const&, Point const& point) override { heard.push_back(at("exited", point)); }
    bool dragDropped(QMimeData const&, Point const& point) override {
        heard.push_back(at("dropped", point));
        return accepts;
    }
};

class CocoaDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        m_window = new RecordingWidget(Rect(100, 100, 400, 300), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*m_window);
        m_target = new FileDropWidget(Rect(50, 40, 200, 100), m_window);
        m_target->view()->show();
        // The view considers only drags of the types registered here; the refusal test empties
        // this list and the same files are then ignored.
        m_target->view()->registerForDraggedTypes({"text/uri-list", CocoaDragAdaptor::pasteboardType()});
        QApplication::processEvents();
        // The middle URL is not a local file, so the widget is expected to receive two paths out
        // of three.
        m_files.setUrls({QUrl::fromLocalFile("/tmp/clip one.mov"), QUrl("https://example.org/not-a-file"),
                         QUrl::fromLocalFile("/tmp/sound.wav")});
        m_own.setData(CocoaDragAdaptor::pasteboardType(), QByteArray("clip"));
    }
    void TearDown() override {
        // The adaptors are locals of the test bodies and already destroyed, so the shared pointer
        // is cleared before the widgets are torn down.
        CocoaDragAdaptor::setShared(nullptr);
        // Passing true also clears the count, so alerts do not carry over into the next test.
        VtEditorCocoaTest::visibleFailureAlerts(true);
        Widget::deleteWidget(m_window);
        VtEditorCocoaTest::settle();
    }

    QWidget* view() const { return m_target->view(); }
    // Tests give points in the view, while widget and adaptor are told screen points; this maps
    // one to the other for the expectations.
    Point global(QPoint const& position) const {
        QPoint const point = view()->mapToGlobal(position);
        return Point(point.x(), point.y());
    }

    bool enter(QMimeData const& data, QPoint const& position) {
        QDragEnterEvent event(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // Delivery is finished when sendEvent returns, so the answer can be read from the local
        // event at once.
        QApplication::sendEvent(view(), &event);
        return event.isAccepted();
    }
    // QApplication passes moves, leaves and drops to the widget that accepted the entering, so an
    // accepted enter() has to come before this, leave() and drop().
    bool moveTo(QMimeData const& data, QPoint const& position,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QDragMoveEvent event(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view(), &event);
        return event.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(view(), &event);
    }
    bool drop(QMimeData const& data, QPoint const& position) {
        QDropEvent event(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
        return event.isAccepted();
    }

    RecordingWidget* m_window = nullptr;
    FileDropWidget* m_target = nullptr;
    QMimeData m_files;
    QMimeData m_own;
};

TEST_F(CocoaDragTest, DroppedFilesReachTheWidgetAsEnteredUpdatedAndDroppedAtScreenPoints) {
    EXPECT_TRUE(enter(m_files, QPoint(10, 20)));
    EXPECT_TRUE(m_target->view()->dragHandler()->isFileDragInProgress());
    EXPECT_TRUE(moveTo(m_files, QPoint(30, 40)));
    EXPECT_TRUE(moveTo(m_files, QPoint(31, 41)));
    EXPECT_TRUE(drop(m_files, QPoint(32, 42)));
    // The drag counts as in progress from the accepted entering until the drop, which ends it
    // without an exit call.
    EXPECT_FALSE(m_target->view()->dragHandler()->isFileDragInProgress());
    EXPECT_EQ(m_target->paths, (std::vector<std::string>{"/tmp/clip one.mov", "/tmp/sound.wav"}));
    EXPECT_EQ(m_target->heard,
              (std::vector<std::string>{at("entered", global({10, 20})), at("updated", global({30, 40})),
                                        at("updated", global({31, 41})), at("dropped", global({32, 42}))}));
}

TEST_F(CocoaDragTest, ARefusedOrUnregisteredDragIsIgnoredAndALeavingOneIsToldSo) {
    m_target->acceptsFiles = false;
    EXPECT_FALSE(enter(m_files, QPoint(10, 20)));
    EXPECT_FALSE(m_target->view()->dragHandler()->isFileDragInProgress());
    // The widget was asked once and said no; that alone starts no drag.
    EXPECT_EQ(m_target->heard.size(), 1u);

    m_target->acceptsFiles = true;
    m_target->heard.clear();
    QMimeData text;
    text.setText("just words");
    // Text is not among the registered types, so the widget is not even asked, as the empty list
    // below shows.
    EXPECT_FALSE(enter(text, QPoint(10, 20)));
    m_target->view()->registerForDraggedTypes({});
    EXPECT_FALSE(enter(m_files, QPoint(10, 20)));
    EXPECT_TRUE(m_target->heard.empty());

    m_target->view()->registerForDraggedTypes({"text/uri-list"});
    EXPECT_TRUE(enter(m_files, QPoint(10, 20)));
    // A second entering while one is under way is refused.
    EXPECT_EQ(m_target->view()->dragHandler()->draggingEntered(m_files, Point(0, 0)), Qt::IgnoreAction);
    leave();
    // The first entering and the exit only: the refused second entering did not reach the widget.
    EXPECT_EQ(m_target->heard.size(), 2u);
    // rfind from position 0 tests for a prefix, so the exit's point is left unchecked.
    EXPECT_EQ(m_target->heard.back().rfind("exited", 0), 0u);
    EXPECT_FALSE(m_target->view()->dragHandler()->isFileDragInProgress());
}

TEST_F(CocoaDragTest, TheEditorsOwnDragGoesToTheAdaptorWithTheModifierFlags) {
    // Without an adaptor the editor's own drags are refused.
    EXPECT_FALSE(enter(m_own, QPoint(10, 20)));

    RecordingAdaptor adaptor;
    CocoaDragAdaptor::setShared(&adaptor);
    EXPECT_TRUE(enter(m_own, QPoint(10, 20)));
    EXPECT_TRUE(moveTo(m_own, QPoint(15, 20), Qt::AltModifier));
    EXPECT_TRUE(drop(m_own, QPoint(16, 20)));
    EXPECT_EQ(adaptor.heard,
              (std::vector<std::string>{at("entered", global({10, 20})), at("update", global({15, 20})),
                                        at("dropped", global({16, 20}))}));
    // Only the move held a modifier: Alt arrives as the flag value 8.
    EXPECT_EQ(adaptor.flags, std::vector<long>{8});
    // The widget under the pointer hears nothing of the editor's own drags, even though it accepts
    // files.
    EXPECT_TRUE(m_target->heard.empty());

    adaptor.heard.clear();
    adaptor.accepts = true;
    EXPECT_TRUE(enter(m_own, QPoint(10, 20)));
    leave();
    EXPECT_EQ(adaptor.heard.back().rfind("exited", 0), 0u);
}

TEST_F(CocoaDragTest, TheEditorsOwnDragEnteringWhereItCannotDropStillGetsTheMoves) {
    RecordingAdaptor adaptor;
    CocoaDragAdaptor::setShared(&adaptor);
    // Entering over the ruler, say: no drop there, but the view takes the drag so that Qt goes on
    // sending it the moves towards a clip further in.
    adaptor.accepts = false;
    // Built by hand because enter() returns acceptance alone, and here the drop action matters
    // too.
    QDragEnterEvent entering(QPoint(10, 20), Qt::CopyAction | Qt::MoveAction, &m_own, Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(view(), &entering);
    EXPECT_TRUE(entering.isAccepted());
    // Accepted keeps the moves coming, while the ignore action still says that nothing can be
    // dropped here.
    EXPECT_EQ(entering.dropAction(), Qt::IgnoreAction);
    // Unlike the entering, a move over a place that refuses is left unaccepted; the next one is
    // accepted as soon as the adaptor agrees, within the same drag.
    EXPECT_FALSE(moveTo(m_own, QPoint(12, 20)));
    adaptor.accepts = true;
    EXPECT_TRUE(moveTo(m_own, QPoint(15, 20)));
    EXPECT_TRUE(drop(m_own, QPoint(15, 20)));
    EXPECT_EQ(adaptor.heard,
              (std::vector<std::string>{at("entered", global({10, 20})), at("update", global({12, 20})),
                                        at("update", global({15, 20})), at("dropped", global({15, 20}))}));
}

TEST_F(CocoaDragTest, ADragRestingOverTheViewRepeatsItsLastUpdateUntilItLeaves) {
    RecordingAdaptor adaptor;
    CocoaDragAdaptor::setShared(&adaptor);
    EXPECT_TRUE(enter(m_own, QPoint(190, 20)));
    EXPECT_TRUE(moveTo(m_own, QPoint(199, 20)));
    // Entering and the one move sent make two calls, so reaching four takes at least two repeated
    // updates.
    EXPECT_TRUE(QTest::qWaitFor([&] { return adaptor.heard.size() >= 4; }, 2000));
    // Starts at 1 to pass over the entering; the repeats must carry the last move's point, not the
    // entering's.
    for (size_t index = 1; index < adaptor.heard.size(); ++index)
        EXPECT_EQ(adaptor.heard[index], at("update", global({199, 20})));
    leave();
    // Counted after the exit was recorded, so a repeat still running would raise the number during
    // the three periods waited below.
    size_t const heard = adaptor.heard.size();
    QTest::qWait(3 * CocoaWidgetViewDragHandler::periodicUpdateMs);
    EXPECT_EQ(adaptor.heard.size(), heard);
}

TEST_F(CocoaDragTest, FilesFoundElsewhereArriveAsOneWholeDragAtTheLastDropsPlace) {
    auto* handler = m_target->view()->dragHandler();
    // Called directly, without an entering. addFiles is given no point of its own and reports this
    // one, (7, 8).
    EXPECT_TRUE(handler->performDragOperation(m_files, Point(7, 8)));
    handler->addFiles({"/tmp/a.mov"});
    EXPECT_EQ(m_target->heard, (std::vector<std::string>{"entered (7, 8)", "updated (7, 8)", "dropped (7, 8)",
                                                         "dropped (7, 8)"}));
    m_target->heard.clear();
    m_target->acceptsFiles = false;
    handler->addFiles({"/tmp/b.mov"});
    // Refused files get no update, yet the closing drop call is still made.
    EXPECT_EQ(m_target->heard, (std::vector<std::string>{"entered (7, 8)", "dropped (7, 8)"}));
}

// An exception from the widget while it takes a drop is caught, logged and shown once.
TEST_F(CocoaDragTest, AnExceptionWhileTakingADropIsShownOnceAndTheEditorGoesOn) {
    m_target->throwsIn = "updated";
    EXPECT_TRUE(enter(m_files, QPoint(10, 20)));
    moveTo(m_files, QPoint(11, 20));
    moveTo(m_files, QPoint(12, 20));
    m_target->throwsIn = "dropped";
    // A drop that throws is answered as not accepted.
    EXPECT_FALSE(drop(m_files, QPoint(13, 20)));
    // Two failed moves and a failed drop make three exceptions but a single alert. Reading with
    // true clears the count, so the next drag is counted from zero.
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
    // The failed drop still ends the drag; otherwise the entering below would be refused as a
    // second one.
    EXPECT_FALSE(m_target->view()->dragHandler()->isFileDragInProgress());

    m_target->throwsIn = "entered";
    // An exception on entering counts as a refusal, and this new drag gets an alert of its own.
    EXPECT_FALSE(enter(m_files, QPoint(10, 20)));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
}

// Qt sends nothing while the mouse rests: the drag past an edge is repeated so the timeline scrolls on.
TEST_F(CocoaDragTest, AMouseDragRestingPastAnEdgeGoesOnScrollingUntilItComesBackOrEnds) {
    VtEditorCocoaTest::Scroller scroller;
    m_target->setAutoscrollObserver(&scroller);
    VtEditorCocoaTest::press(view(), QPoint(100, 10));
    VtEditorCocoaTest::move(view(), QPoint(10, 10));
    // Only one move was sent, so three amounts mean the scrolling repeats while the mouse rests.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller.amounts.size() >= 3; }, 2000));
    // The sign gives the direction: negative near the left edge, positive past the right one
    // further down.
    for (double amount : scroller.amounts)
        EXPECT_EQ(amount, -20.0);
    size_t const drags = std::count_if(m_target->events.begin(), m_target->events.end(),
                                       [](auto const& event) { return event.what == "dragged"; });
    EXPECT_GE(drags, 3u);
    // The repeats reach the widget as further "dragged" events at the resting point.
    EXPECT_EQ(m_target->events.back().pos, Point(10, 10));

    VtEditorCocoaTest::move(view(), QPoint(100, 10));
    // Cleared after the move, so that only scrolling which goes on from the middle of the view
    // would be seen.
    scroller.amounts.clear();
    QTest::qWait(3 * VtEditor::CocoaWidgetView::autoscrollRepeatMs);
    EXPECT_TRUE(scroller.amounts.empty());

    // Sent to the window's view, yet the target pressed first keeps the drag. The target lies at
    // (50, 40), so (270, 50) is (220, 10) in it, 20 past its right edge at 200.
    VtEditorCocoaTest::move(m_window->view(), QPoint(50 + 220, 50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller.amounts.size() >= 2; }, 2000));
    EXPECT_EQ(scroller.amounts.front(), 20.0);
    VtEditorCocoaTest::release(m_window->view(), QPoint(50 + 220, 50));
    // The release ends the drag while the pointer is still past the edge, so the position alone
    // must not keep the scrolling going.
    scroller.amounts.clear();
    QTest::qWait(3 * VtEditor::CocoaWidgetView::autoscrollRepeatMs);
    EXPECT_TRUE(scroller.amounts.empty());
}

} // namespace
