// What the region selection's tests share: the private display (Xvfb with openbox) with a private
// settings folder, a listener that records every callback it gets (with or without the optional
// ones), a post-selection panel of the test's own with Record, Redo and Cancel buttons, pictures of
// the root window, waiting on a condition while Qt runs, and the pointer and keys through XTest.
// The test thread only.
#pragma once

#include "support/XTestClient.h"
#include "support/ZonecommonDisplay.h"
#include "zonepicker/entry/SelectionProtocols.h"

#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable rectangles and points in failure messages.
inline void PrintTo(QRectF const& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}
inline void PrintTo(QPointF const& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace ZonepickerTest {

// The display with settings of the test's own; skips the test when there is none.
bool pickerDisplayReady();
#define ZP_REQUIRE_DISPLAY()                                                                                 \
    do {                                                                                                     \
        if (!::ZonepickerTest::pickerDisplayReady())                                                         \
            GTEST_SKIP() << "no X server with a window manager: " << ::ZonecommonTest::displayWhy();         \
    } while (0)

// Lets Qt run until the condition holds or the time is up; the condition's last answer.
bool waitFor(std::function<bool()> const& condition, int timeoutMs = 5000);

// Deletes the windows a selection left for deletion: none may outlive the application.
void deleteLeftWindows();

// Whether another client of the display could take the pointer and the keyboard now (it gives them
// back at once): false while a selection holds them.
bool anotherClientCanGrab();

// Another client of the display holding the pointer and the keyboard, as a menu or the desktop's
// own shortcut does, from its making until letGo or its end.
class InputHeldElsewhere {
public:
    InputHeldElsewhere();
    ~InputHeldElsewhere();
    InputHeldElsewhere(InputHeldElsewhere const&) = delete;
    InputHeldElsewhere& operator=(InputHeldElsewhere const&) = delete;

    // Whether it took both.
    bool held() const { return m_held; }
    void letGo();

private:
    struct _XDisplay* m_display = nullptr;
    bool m_held = false;
};

// What the root window shows now.
QImage grabScreen();

struct Call {
    QString name;
    QRectF rect;
    int64_t number = 0;
    int32_t direction = 0;
};

class RecordingListener : public Zonepicker::SelectionStatusListenerProtocol {
public:
    // Without the optional callbacks the listener has only the two required ones.
    explicit RecordingListener(bool optional) : m_optional(optional) {}
    void selectionFinished(QRectF rect) override {
        calls.push_back({QStringLiteral("selectionFinished"), rect});
    }
    void selectionCancelled() override { calls.push_back({QStringLiteral("selectionCancelled"), {}}); }
    bool selectWindowId(int32_t id) override {
        if (m_optional)
            calls.push_back({QStringLiteral("selectWindowId"), {}, id});
        return m_optional;
    }
    bool selectScreen(uint32_t index) override {
        if (m_optional)
            calls.push_back({QStringLiteral("selectScreen"), {}, index});
        return m_optional;
    }
    bool showAccessibilityPrompt() override {
        if (m_optional)
            calls.push_back({QStringLiteral("showAccessibilityPrompt"), {}});
        return m_optional;
    }
    bool selectScrollingWindowId(int32_t id, Zonecommon::AXElement const&, int32_t direction) override {
        if (m_optional)
            calls.push_back({QStringLiteral("selectScrollingWindowId"), {}, id, direction});
        return m_optional;
    }

    std::vector<Call> calls;

private:
    bool m_optional;
};

class TestPostPanel : public Zonepicker::PostSelectionController {
public:
    TestPostPanel();
    ~TestPostPanel() override;
    QWidget* window() override { return m_window.get(); }
    bool setDelegate(Zonepicker::PostSelectionDelegate* delegate) override {
        m_delegate = delegate;
        return true;
    }
    Zonepicker::PostSelectionDelegate* delegate() const { return m_delegate; }
    QPushButton* record() const { return m_record; }
    // The centre of a button in root pixels.
    static QPoint centreOf(QWidget* button);

private:
    std::unique_ptr<QWidget> m_window;
    QPushButton* m_record = nullptr;
    QPushButton* m_redo = nullptr;
    QPushButton* m_cancel = nullptr;
    Zonepicker::PostSelectionDelegate* m_delegate = nullptr;
};

// XTest on the shared display.
KryCaptureTest::XTestClient& pointer();
// The root pixel (x, y) as the selection's poll reads it: (x, 1080 - y - 1) on the test screen.
QPointF polledLocationOf(QPoint rootPixel);

} // namespace ZonepickerTest
