// The frozen pictures of the screen on a desktop scaled to 200 %, on a private X server whose 1920 x
// 1080 screen shows four colours, one to a quarter: the cover behind the recorder window's region
// menu, the countdown and the region selection each show the whole screen as it is, every device
// pixel of it, and not its top left quarter magnified.
#include "ScaledApplication.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/CountdownWindow.h"
#include "editor/qt/recorder/DesktopRegionController.h"
#include "editor/qt/recorder/RecorderRegionSelection.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/platform/InputGrab.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace VtEditor;

namespace {

std::array<KryCaptureTest::Rgb, 4> const kFrozenQuarters = {
    KryCaptureTest::Rgb{255, 0, 0}, KryCaptureTest::Rgb{0, 255, 0}, KryCaptureTest::Rgb{0, 0, 255},
    KryCaptureTest::Rgb{255, 255, 0}};

// Probes a tenth of the way in from each corner of the screen, in device pixels, with the quarter
// that holds them.
struct Probe {
    QPoint device;
    std::size_t quarter;
};
std::array<Probe, 4> const kFrozenProbes = {Probe{{192, 108}, 0}, Probe{{1728, 108}, 1}, Probe{{192, 972}, 2},
                                            Probe{{1728, 972}, 3}};

// Whether the picture shows the quarter's colour at the probe, dimmed by up to `dimmed` (0.5: half
// of each channel): the channels that are on stand well above the ones that are off.
std::string quarterAt(QImage const& picture, Probe const& probe, double dimmed) {
    QPoint const at(probe.device.x() * picture.width() / 1920, probe.device.y() * picture.height() / 1080);
    QColor const shown = picture.pixelColor(at);
    KryCaptureTest::Rgb const expected = kFrozenQuarters[probe.quarter];
    auto const fits = [&](int channel, std::uint8_t want) {
        return want != 0 ? channel >= int(want * (1.0 - dimmed)) - 30 : channel <= 30;
    };
    if (fits(shown.red(), expected.red) && fits(shown.green(), expected.green) &&
        fits(shown.blue(), expected.blue))
        return {};
    return "(" + std::to_string(at.x()) + ", " + std::to_string(at.y()) + ") of " +
           std::to_string(picture.width()) + " x " + std::to_string(picture.height()) + " is " +
           std::to_string(shown.red()) + ", " + std::to_string(shown.green()) + ", " +
           std::to_string(shown.blue()) + ", not quarter " + std::to_string(probe.quarter);
}

class ScaledFrozenScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!VtEditorScaledTest::scaledApplication() || !server.ensureWindowManager())
            GTEST_SKIP() << "no X server with a window manager: " << server.why();
        ASSERT_TRUE(m_client.connected());
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        for (std::size_t i = 0; i < m_quarters.size(); ++i) {
            m_quarters[i] = m_client.createWindow(i % 2 == 0 ? 0 : 960, i < 2 ? 0 : 540, 960, 540);
            m_client.fillRect(m_quarters[i], 0, 0, 960, 540, kFrozenQuarters[i]);
        }
        m_client.moveTo(960, 540);
        m_client.sync();
    }
    void TearDown() override {
        for (unsigned long const quarter : m_quarters)
            if (quarter)
                m_client.destroyWindow(quarter);
        m_client.sync();
    }

    KryCaptureTest::XTestClient m_client;
    std::array<unsigned long, 4> m_quarters{};
};

// The cover behind the region menu: the screen dimmed by half.
TEST_F(ScaledFrozenScreenTest, TheRegionMenusCoverShowsTheWholeScreen) {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    ASSERT_EQ(screens.primary()->frame.size(), QSizeF(960, 540));
    DesktopRegionScreenWindow cover(*screens.primary(), QRect(0, 0, 960, 540));
    cover.captureDesktop(screens);
    QImage const shown = cover.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1920, 1080));
    for (Probe const& probe : kFrozenProbes)
        EXPECT_EQ(quarterAt(shown, probe, 0.5), "");
}

// The countdown over the whole screen, its picture of what lies beneath dimmed by half.
TEST_F(ScaledFrozenScreenTest, TheCountdownShowsTheWholeScreenBeneathIt) {
    CountdownChoices choices;
    choices.recordScreen = false;
    CountdownWindow countdown(nullptr, choices);
    QImage const shown = countdown.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1920, 1080));
    for (Probe const& probe : kFrozenProbes)
        EXPECT_EQ(quarterAt(shown, probe, 0.5), "");
}

class IgnoringListener : public RegionSelectionListener {
public:
    void selectionFinished(QRectF) override {}
    void selectionCancelled() override {}
};

// The region selection's frozen screen is the whole screen in its device pixels, and its view shows
// the whole of it (grey outside the selection, as before any is made: the quarters keep their
// order of brightness).
TEST_F(ScaledFrozenScreenTest, TheRegionSelectionFreezesTheWholeScreen) {
    ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-scaled-frozen-screen").c_str(), 1);
    IgnoringListener listener;
    RecorderRegionSelection::start(&listener, std::nullopt);
    Zonepicker::Zonepicker* core = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            RecorderRegionSelection* selection = RecorderRegionSelection::current();
            core = selection ? dynamic_cast<Zonepicker::Zonepicker*>(selection->controller().selector())
                             : nullptr;
            return core && core->viewCount() > 0 && Zonepicker::InputGrab::held();
        },
        10000));
    QImage const frozen = RecorderRegionSelection::current()->controller().screenImages().front();
    EXPECT_EQ(frozen.size(), QSize(1920, 1080));
    for (Probe const& probe : kFrozenProbes)
        EXPECT_EQ(quarterAt(frozen, probe, 0.0), "");

    // Grey, the yellow quarter is the brightest, then green, red and blue, once the view has faded in.
    auto const inOrder = [&](QImage const& shown) {
        auto const brightness = [&](Probe const& probe) { return qGray(shown.pixel(probe.device)); };
        return brightness(kFrozenProbes[3]) > brightness(kFrozenProbes[1]) &&
               brightness(kFrozenProbes[1]) > brightness(kFrozenProbes[0]) &&
               brightness(kFrozenProbes[0]) > brightness(kFrozenProbes[2]);
    };
    QImage shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = core->view(0)->grab().toImage();
            return shown.size() == QSize(1920, 1080) && inOrder(shown);
        },
        5000))
        << "the view's " << shown.width() << " x " << shown.height() << " picture shows "
        << qGray(shown.pixel(kFrozenProbes[0].device)) << ", " << qGray(shown.pixel(kFrozenProbes[1].device))
        << ", " << qGray(shown.pixel(kFrozenProbes[2].device)) << ", "
        << qGray(shown.pixel(kFrozenProbes[3].device)) << " at the probes";

    m_client.keyDown("Escape");
    m_client.keyUp("Escape");
    m_client.sync();
    EXPECT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
