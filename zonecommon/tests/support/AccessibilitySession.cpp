/*
 * Starts the private session bus, the accessibility launcher and the probe program in that order,
 * then polls until the probe can be queried. Each step needs the one before it, so the first that
 * fails ends the setup with ready still false and the reason in why. Later calls return the same
 * session, and setName changes what the running probe calls itself through a shared file.
 */
#include "support/AccessibilitySession.h"

#include "support/PrivateSessionBus.h"
#include "support/ZonecommonDisplay.h"
#include "zonecommon/accessibility/AXUIHelper.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace ZonecommonTest {

using Zonecommon::AXUIHelper;

void AccessibilitySession::setName(char const* name) {
    QFile file(QString::fromStdString(nameFile));
    // Truncating keeps the tail of a longer earlier name from staying behind a shorter one.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(name);
    // Closing flushes the name to disk before the wait, which spans about four of the reader's
    // periods.
    file.close();
    // The program reads it every 50 ms.
    QTest::qWait(200);
}

AccessibilitySession& accessibilitySession(char const* probeProgram) {
    // The initialiser runs once, so the path counts only on the first call and later callers may
    // omit it. A failed setup is kept too and is not tried again.
    static std::unique_ptr<AccessibilitySession> made = [probeProgram] {
        auto s = std::make_unique<AccessibilitySession>();
        if (!displayReady()) {
            s->why = "no X server: " + displayWhy();
            return s;
        }
        if (probeProgram == nullptr) {
            s->why = "no scroll-area program given";
            return s;
        }
        if (!KryCaptureTest::programExists("dbus-daemon") ||
            ::access("/usr/libexec/at-spi-bus-launcher", X_OK) != 0) {
            s->why = "dbus-daemon or at-spi-bus-launcher is not installed";
            return s;
        }
        auto& bus = PrivateSessionBus::shared();
        if (!bus.running()) {
            s->why = bus.why();
            return s;
        }
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        // Both children get the same bus address, so the launcher and the probe meet on the
        // private bus.
        std::vector<std::pair<std::string, std::string>> const env{
            {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
            {"XDG_RUNTIME_DIR", bus.folder()},
            {"HOME", bus.folder()}};
        if (!s->launcher.start({"/usr/libexec/at-spi-bus-launcher"}, env)) {
            s->why = "at-spi-bus-launcher did not start";
            return s;
        }
        s->nameFile = bus.folder() + "/name";
        // Written before the probe starts, because the probe reads the file once before it makes
        // its window.
        s->setName("ScrollProbe");
        auto probeEnv = env;
        // Makes Qt switch its accessibility support on without waiting for an assistive program to
        // ask for it.
        probeEnv.push_back({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"});
        probeEnv.push_back({"QT_QPA_PLATFORM", "xcb"});
        if (!s->probe.start({probeProgram, "Scroll probe", s->nameFile}, probeEnv)) {
            s->why = "the probe program did not start";
            return s;
        }
        // Wait until the bus answers and the program's window is there.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            QTest::qWait(100);
            // A bus that does not answer ends the wait early; the check after the loop then picks
            // the matching reason.
            if (!AXUIHelper::available())
                break;
            Zonecommon::ScreenList::current();
            if (AXUIHelper::elementAtPosition({500, 500}, s->probe.pid())) {
                s->ready = true;
                return s;
            }
        }
        s->why = AXUIHelper::available() ? "the probe program never showed on the accessibility bus"
                                         : "the accessibility bus does not answer";
        return s;
    }();
    return *made;
}

} // namespace ZonecommonTest
