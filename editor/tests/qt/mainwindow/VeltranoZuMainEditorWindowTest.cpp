// The project window's Qt class: keys go to the core's key handler before Qt, and a window whose
// preview still renders closes only once a thread of its own has stopped the renderer.
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"

#include "MainWindowDisplay.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "engine/playback/ThreadRendering.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using VtEditor::VeltranoZuMainEditorWindow;

namespace {

// Notes each key it is offered and takes the keys it is told to.
class NotingKeyHandler : public VtEditor::KeyHandler {
public:
    // One answer for presses and releases alike; a test that wants keys declined sets it to false
    // before sending.
    bool takes = true;
    // One entry per offered key in order of arrival, as kind, character and modifiers: a period
    // pressed with Alt is "press 46 8".
    std::vector<std::string> heard;
    bool keyPressEvent(VtEditor::KeyEvent* event) override { return note("press", event); }
    bool keyReleaseEvent(VtEditor::KeyEvent* event) override { return note("release", event); }

private:
    bool note(std::string const& what, VtEditor::KeyEvent* event) {
        // Noted before the answer is given, so declined keys are listed as well.
        heard.push_back(what + " " + std::to_string(event->character()) + " " +
                        std::to_string(event->modifiers()));
        return takes;
    }
};

// The stop side of a renderer whose stop the test holds until it lets go: no real renderer can be
// kept in the middle of stopping on purpose.
class HeldRenderer : public VtRenderLib::ThreadRendering {
public:
    bool isRendering() override { return rendering; }
    bool stopRendering() override {
        // The wait below gives the mutex up while it blocks, which lets letGo() take it from the
        // test's thread. Its condition also covers a letGo() that came first and a wake-up without
        // cause.
        std::unique_lock lock(m_mutex);
        stopping = true;
        m_released.wait(lock, [this] { return m_letGo; });
        // The id is a plain field, so it is written before the atomic rendering turns false: a
        // thread that has seen that change can read it.
        stopThread = std::this_thread::get_id();
        rendering = false;
        return true;
    }
    void letGo() {
        std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_released.notify_all();
    }
    // Atomic because the test's thread polls both flags while the stopping thread sets them.
    std::atomic<bool> rendering{true};
    std::atomic<bool> stopping{false};
    std::thread::id stopThread;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_letGo = false;
};

class VeltranoZuMainEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp and GoogleTest then leaves out the test's body, so no test
        // runs with a null window.
        VT_REQUIRE_MAIN_WINDOW_DISPLAY();
        m_window = std::make_unique<VeltranoZuMainEditorWindow>();
        m_window->setKeyHandler(&m_handler);
        m_window->resize(400, 300);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Sends one key event as Qt would deliver it and answers whether the window took it.
    bool send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, QString const& text,
              bool autoRepeat = false) {
        // A key event starts out accepted, and a widget that does not want it ignores it.
        // sendEvent() delivers before it returns, so the event can live on the stack and the
        // handler's notes are complete afterwards.
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(m_window.get(), &event);
        return event.isAccepted();
    }

    // Declared before the window so that it is destroyed after it: the window is given a plain
    // pointer to this handler.
    NotingKeyHandler m_handler;
    std::unique_ptr<VeltranoZuMainEditorWindow> m_window;
};

} // namespace

TEST_F(VeltranoZuMainEditorWindowTest, KeysThatTheCoreTakesDoNotReachQt) {
    EXPECT_TRUE(send(QEvent::KeyPress, Qt::Key_Period, Qt::AltModifier, "."));
    EXPECT_TRUE(send(QEvent::KeyRelease, Qt::Key_Period, Qt::AltModifier, "."));
    EXPECT_EQ(m_handler.heard, (std::vector<std::string>{"press 46 8", "release 46 8"}));
}

TEST_F(VeltranoZuMainEditorWindowTest, KeysThatTheCoreDeclinesGoOnToQt) {
    m_handler.takes = false;
    EXPECT_FALSE(send(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, ""));
    EXPECT_FALSE(send(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, ""));
    EXPECT_EQ(m_handler.heard, (std::vector<std::string>{"press 63272 0", "release 63272 0"}));
}

TEST_F(VeltranoZuMainEditorWindowTest, QtInputReachesTheHandlerThroughTheFocusedWindow) {
    QApplication::setActiveWindow(m_window.get());
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QTest::keyClick(m_window.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(m_handler.heard,
              (std::vector<std::string>{"press 32 0", "release 32 0", "press 127 4", "release 127 4"}));
}

TEST_F(VeltranoZuMainEditorWindowTest, AModifierKeyAloneIsNoKeyOfTheEditors) {
    for (int const key : {int(Qt::Key_Control), int(Qt::Key_Shift), int(Qt::Key_Alt), int(Qt::Key_Meta)}) {
        send(QEvent::KeyPress, key, Qt::ControlModifier, "");
        send(QEvent::KeyRelease, key, Qt::NoModifier, "");
    }
    EXPECT_TRUE(m_handler.heard.empty());
}

TEST_F(VeltranoZuMainEditorWindowTest, AHeldKeyRepeatsItsPressButIsReleasedOnce) {
    send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // Each repeat is a release and a press, both flagged as auto-repeat. The three flagged
    // releases are dropped and the presses kept, which makes 1 + 3 presses and the one real
    // release.
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
        send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    }
    send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(m_handler.heard, (std::vector<std::string>{"press 32 0", "press 32 0", "press 32 0",
                                                         "press 32 0", "release 32 0"}));
}

TEST_F(VeltranoZuMainEditorWindowTest, WithoutAHandlerKeysGoToQt) {
    m_window->setKeyHandler(nullptr);
    EXPECT_FALSE(send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    EXPECT_TRUE(m_handler.heard.empty());
}

TEST_F(VeltranoZuMainEditorWindowTest, AWindowWithoutARendererClosesAtOnceAndOnlyOnce) {
    EXPECT_FALSE(m_window->isRenderStillRendering());
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->isVisible());
    // Shown again so that the refused second close can be told from one that hides the window.
    m_window->show();
    // A close after the window's own close has run does nothing.
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(VeltranoZuMainEditorWindowTest, ARendererThatIsNotRenderingLetsTheWindowCloseAtOnce) {
    HeldRenderer renderer;
    renderer.rendering = false;
    m_window->registerThreadStopping(&renderer);
    // True although the renderer reports that it is not rendering: with a renderer registered the
    // window answers yes here, so this is no test of whether frames are being made.
    EXPECT_TRUE(m_window->isRenderStillRendering());
    EXPECT_TRUE(m_window->close());
    // Still false, so stopRendering() was never entered.
    EXPECT_FALSE(renderer.stopping);
    // The renderer is a local and goes before the fixture's window does, so the window has to let
    // go of it first.
    m_window->registerThreadStopping(nullptr);
}

TEST_F(VeltranoZuMainEditorWindowTest, ARenderingPreviewIsStoppedOnItsOwnThreadBeforeTheWindowCloses) {
    HeldRenderer renderer;
    m_window->registerThreadStopping(&renderer);
    // The close is refused for now and only starts the stop; the window goes later, once the stop
    // has finished.
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    // From here on the other thread is inside stopRendering() and stays there until letGo(), so
    // the checks below do not depend on timing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.stopping.load(); }, 5000));
    // While the stop runs, another close does nothing.
    EXPECT_FALSE(m_window->close());
    QApplication::processEvents();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->isRenderStillRendering());

    renderer.letGo();
    // The wait also runs this thread's event loop, which the final close needs in order to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, 5000));
    EXPECT_FALSE(m_window->isRenderStillRendering());
    EXPECT_NE(renderer.stopThread, std::this_thread::get_id());
}

TEST_F(VeltranoZuMainEditorWindowTest, AWindowDestroyedWhileItsRendererStopsIsNotClosedAfterwards) {
    HeldRenderer renderer;
    m_window->registerThreadStopping(&renderer);
    EXPECT_FALSE(m_window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.stopping.load(); }, 5000));
    // Destroyed while the other thread is still held in stopRendering(), so the stop ends with no
    // window left to close.
    m_window.reset();
    renderer.letGo();
    // The other thread is still using the local renderer, so the test waits for the stop to get
    // through before it goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !renderer.rendering.load(); }, 5000));
    // The queued close finds no window and does nothing.
    QTest::qWait(100);
    QApplication::processEvents();
}
