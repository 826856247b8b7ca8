// A text callout made as a script makes one (the scriptable track's "textBoxs", light text set at the
// top of the callout's box) shows on the timeline of the real project window under Xvfb: the clip's
// thumbnail, rendered by the window's own render queue, has the text in its upper half, as the
// canvas and an export draw it, and nothing of it in its lower half.
#include "MainWindowDisplay.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/scripting/AppleScriptTrack.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtEditorServices.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using VtEditor::CocoaMainEditorWindow;
using VtEditor::CocoaMediaView;

class CalloutThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_MAIN_WINDOW_DISPLAY();
        VtEditor::EditorObjectFactory::setInstance(&m_services);
        // TearDown runs even when SetUp returns early, so this flag tells it whether there is a
        // factory to take away.
        m_factoryInstalled = true;
        m_project.addUnifiedMixer(2);
    }
    void TearDown() override {
        // The scriptable project goes first, then the editor window, then the Qt window it was
        // built on. The services stay installed until pending events have been handled, so they
        // are still there while the windows close.
        m_scriptable.reset();
        if (m_window)
            VtEditor::Widget::deleteWidget(m_window);
        m_qtWindow.reset();
        VtEditorCocoaTest::settle();
        if (m_factoryInstalled)
            VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    void open() {
        m_qtWindow = std::make_unique<VtEditor::VeltranoZuMainEditorWindow>();
        m_qtWindow->resize(1280, 800);
        // Gets a plain pointer; m_qtWindow keeps ownership and must outlive this object.
        m_window = new CocoaMainEditorWindow(m_qtWindow.get());
        m_window->configure(m_project.zu);
        m_qtWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_qtWindow.get()));
        VtEditorCocoaTest::settle();
    }

    CocoaMediaView* mediaView(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        // Searches the widget tree anew on each call and returns null while no view shows the
        // clip, so it can be polled. Clips are matched by identity, not by content.
        for (QWidget* child : m_qtWindow->findChildren<QWidget*>()) {
            auto* view = dynamic_cast<CocoaMediaView*>(child);
            if (view && view->mediaWidget() && view->mediaWidget()->media() == clip)
                return view;
        }
        return nullptr;
    }

    VtEditorCocoaTest::QtEditorServices m_services;
    bool m_factoryInstalled = false;
    VtEditorTest::EditorProject m_project;
    std::shared_ptr<VtEditor::AppleScriptProject> m_scriptable;
    std::unique_ptr<VtEditor::VeltranoZuMainEditorWindow> m_qtWindow;
    CocoaMainEditorWindow* m_window = nullptr;
};

// The text's light grey over the clip's dark box.
bool isText(QColor const& c) {
    // All three channels must be above 150, so a bright but strongly coloured pixel does not count
    // as text.
    return c.red() > 150 && c.green() > 150 && c.blue() > 150;
}

// The track's "make" as the bus calls it.
QVariant callMake(VtEditor::AppleScriptTrack& track, QString const& key, QVariantList const& properties) {
    // Takes the first method called "make" in any interface and passes the key and the property
    // list as its two arguments. Without one the test is marked failed and an invalid QVariant
    // comes back.
    for (auto const& interface : track.interfaces())
        for (auto const& method : interface.methods)
            if (method.name == "make")
                return method.call({key, properties});
    ADD_FAILURE() << "the track has no make";
    return QVariant();
}

TEST_F(CalloutThumbnailTest, AScriptedCalloutsTextShowsAtTheTopOfItsThumbnail) {
    open();
    m_scriptable = VtEditor::AppleScriptProject::create(m_project.zu, nullptr);
    ASSERT_FALSE(m_scriptable->tracks().empty());
    QVariantMap box{{"value", QString("WWWWWWWWWW")}, {"time", 0.0}, {"duration", 600.0}};
    callMake(*m_scriptable->tracks().front(), "textBoxs", {box});
    std::shared_ptr<VtMediaLib::Media const> callout;
    // The callout is looked for in the track itself, so the test rests on what the script changed
    // there and not on what the call returned.
    for (auto const& [start, clip] : m_project.unifiedTrack(0)->medias())
        if (std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
            callout = clip;
    ASSERT_NE(callout, nullptr) << "the script made no callout";
    m_window->timelineController()->zoomToFit(600);
    VtEditorCocoaTest::settle();
    CocoaMediaView* view = nullptr;
    // The wait keeps events running and stores each result in view, so the pointer is set once the
    // wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view = mediaView(callout)) != nullptr; }, 5000));
    // Rendering goes through a queue and finishes some time after the view appears, hence the
    // longer limit of 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    VtEditorCocoaTest::settle();

    QImage const shot = view->grab().toImage();
    // The rectangle is widened to whole pixels and then cut to the picture, so the loops below
    // never read outside it.
    QRect const thumbnail = view->thumbnailRect().toAlignedRect() & shot.rect();
    // Leaves rows for both halves: at the smallest height allowed, 9, the upper half has 4 and the
    // lower 5.
    ASSERT_GT(thumbnail.height(), 8);
    int const middle = thumbnail.top() + thumbnail.height() / 2;
    int top = 0;
    int bottom = 0;
    for (int y = thumbnail.top(); y <= thumbnail.bottom(); ++y)
        for (int x = thumbnail.left(); x <= thumbnail.right(); ++x)
            if (isText(shot.pixelColor(x, y)))
                ++(y < middle ? top : bottom);
    // More than 10 pixels are asked for, so a few stray light ones do not pass as text, while the
    // lower half may not have a single one.
    EXPECT_GT(top, 10) << "no text in the upper half";
    EXPECT_EQ(bottom, 0) << "text in the lower half";
}

} // namespace
