// The panel beside a region being selected, on a desktop scaled to 200 % on a private X server with a
// window manager: its menu's labels show whole, every one of them, in the menu's field as the screen's
// pixels show it; and a preset chosen there gives the region its size about the region's centre,
// moved only as far as the screen's edge asks.
#include "ScaledApplication.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/PostSelection.h"
#include "editor/qt/recorder/RecorderRegionSelection.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/platform/InputGrab.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace VtEditor;

namespace {

class QuietListener : public RegionSelectionListener {
public:
    void selectionFinished(QRectF) override {}
    void selectionCancelled() override {}
};

class ScaledPostSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!VtEditorScaledTest::scaledApplication() || !server.ensureWindowManager())
            GTEST_SKIP() << "no X server with a window manager: " << server.why();
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-scaled-post-selection").c_str(),
                 1);
        for (char const* key : {"ScreenRecordType", "LastRegion", "RecentRegions"})
            UserDefaults::standard().removeObject(key);
        RecorderWindowController::releaseSharedWindow();
        m_client.moveTo(1900, 1070);
        m_client.sync();
    }
    void TearDown() override {
        if (RecorderRegionSelection::current()) {
            m_client.keyDown("Escape");
            m_client.keyUp("Escape");
            m_client.sync();
            QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000);
        }
        RecorderWindowController::releaseSharedWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The selection started on the region (bottom-up points of the 960 x 540 point screen), the panel
    // shown beside it.
    Zonepicker::Zonepicker* selectionOf(QRectF region) {
        RecorderRegionSelection::start(&m_listener, region);
        Zonepicker::Zonepicker* core = nullptr;
        bool const shown = QTest::qWaitFor(
            [&] {
                RecorderRegionSelection* selection = RecorderRegionSelection::current();
                core = selection ? dynamic_cast<Zonepicker::Zonepicker*>(selection->controller().selector())
                                 : nullptr;
                return core && Zonepicker::InputGrab::held() && selection->panel().window()->isVisible();
            },
            10000);
        EXPECT_TRUE(shown);
        return shown ? core : nullptr;
    }

    static PostSelection& panel() { return RecorderRegionSelection::current()->panel(); }

    QuietListener m_listener;
    KryCaptureTest::XTestClient m_client;
};

// Each preset's and region's label in the menu's field: its text fits the field, and in the field's
// picture (two pixels to a point) nothing of the text reaches the field's right edge, where a cut
// label runs into it.
TEST_F(ScaledPostSelectionTest, EveryLabelOfTheMenuShowsWholeInItsField) {
    ASSERT_TRUE(selectionOf(QRectF(100, 100, 200, 150)));
    QComboBox* menu = panel().dropDown();
    int labels = 0;
    for (int i = 0; i < menu->count(); ++i) {
        if (panel().tagOfItem(i) == 0)
            continue;
        ++labels;
        QString const label = menu->itemText(i);
        SCOPED_TRACE(label.toStdString());
        menu->setCurrentIndex(i);
        QStyleOptionComboBox option;
        option.initFrom(menu);
        option.currentText = label;
        option.editable = false;
        QRect const field =
            menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
        EXPECT_LE(menu->fontMetrics().horizontalAdvance(label), field.width())
            << "the field is " << field.width() << " points wide";
        QImage const shown = menu->grab().toImage();
        ASSERT_EQ(shown.width(), 2 * menu->width());
        // The field's last three pixel columns, across the text's rows: the field's light ground only.
        int ink = 0;
        for (int x = 2 * field.right() - 2; x <= 2 * field.right(); ++x)
            for (int y = 2 * field.top(); y < 2 * (field.bottom() + 1); ++y)
                ink += qGray(shown.pixel(x, y)) < 150 ? 1 : 0;
        EXPECT_EQ(ink, 0) << "the label's text runs into the field's right edge";
    }
    EXPECT_GE(labels, 5) << "the presets, the recent regions and Custom";
}

// A preset from the panel's menu takes its size about the region's centre: whole on the screen where
// it fits there, moved from the screen's edge where it would cross it. HD 720p is 640 x 360 points
// here.
TEST_F(ScaledPostSelectionTest, APresetFromTheMenuKeepsTheRegionsCentreOnTheScreen) {
    struct Case {
        char const* name;
        QRectF region;
        QRectF expected;
    };
    for (Case const& c : {Case{"centre kept", {400, 200, 100, 60}, {130, 50, 640, 360}},
                          Case{"against the top left corner", {10, 460, 40, 40}, {0, 180, 640, 360}}}) {
        SCOPED_TRACE(c.name);
        Zonepicker::Zonepicker* core = selectionOf(c.region);
        ASSERT_TRUE(core);
        int preset = -1;
        for (int i = 0; i < panel().dropDown()->count(); ++i)
            if (panel().dropDown()->itemText(i) == "HD 720p (1280x720)")
                preset = i;
        ASSERT_GE(preset, 0);
        panel().pressedMenu(preset);
        EXPECT_EQ(core->currentSelectionRect(), c.expected);
        m_client.keyDown("Escape");
        m_client.keyUp("Escape");
        m_client.sync();
        ASSERT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
