#include "editor/qt/application/VeltranoZuMainEditorWindow.h"

#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/qt/application/CocoaKeyEvent.h"
#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
#include "engine/playback/ThreadRendering.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <thread>

namespace VtEditor {

namespace {

// A modifier key pressed or released alone changes the modifiers, which the application reports on
// its own; it is no key of the editor's.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// A field, a spin box or a text view of a panel owns every key typed into it, also those it leaves to
// its window (Return ending an entry, Escape, an arrow at the end of the text): none of them is the
// timeline's or the canvas's. The canvas's own text editor is the exception: it hands Escape and
// Ctrl+Return on to end its editing.
bool isTypingField(QWidget const* focus) {
    if (!focus || dynamic_cast<CocoaPreviewTextEditor const*>(focus))
        return false;
    if (auto const* box = qobject_cast<QComboBox const*>(focus))
        return box->isEditable();
    return qobject_cast<QLineEdit const*>(focus) || qobject_cast<QAbstractSpinBox const*>(focus) ||
           qobject_cast<QTextEdit const*>(focus) || qobject_cast<QPlainTextEdit const*>(focus);
}

// Whether the window's core sees the key: a key of its own, typed outside any field.
bool isEditorKey(QKeyEvent const& event) {
    return !isModifierKey(event.key()) && !isTypingField(QApplication::focusWidget());
}

} // namespace

VeltranoZuMainEditorWindow::VeltranoZuMainEditorWindow(QWidget* parent)
    : QMainWindow(parent), m_renderStop(std::make_shared<RenderStop>()) {
    // Key events that no widget takes end here.
    setFocusPolicy(Qt::StrongFocus);
}

VeltranoZuMainEditorWindow::~VeltranoZuMainEditorWindow() {
    m_renderStop->control = nullptr;
    // An editor still standing in the window keeps its views: its widgets hold them and give them up
    // when the editor goes.
    auto* content = dynamic_cast<CocoaWidgetView*>(centralWidget());
    if (content && content->widget()) {
        content->hide();
        takeCentralWidget();
    }
}

void VeltranoZuMainEditorWindow::registerThreadStopping(VtRenderLib::ThreadRendering* control) {
    m_renderStop->control = control;
}

bool VeltranoZuMainEditorWindow::isRenderStillRendering() const {
    return m_renderStop->control.load() != nullptr;
}

void VeltranoZuMainEditorWindow::keyPressEvent(QKeyEvent* event) {
    CocoaKeyEvent key(*event);
    if (m_keyHandler && isEditorKey(*event) && m_keyHandler->keyPressEvent(&key)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void VeltranoZuMainEditorWindow::keyReleaseEvent(QKeyEvent* event) {
    // Qt ends every repeat of a held key with a release; the core sees one release, when the key
    // really comes up, or a held space bar would count as many taps.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    CocoaKeyEvent key(*event);
    if (m_keyHandler && isEditorKey(*event) && m_keyHandler->keyReleaseEvent(&key)) {
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void VeltranoZuMainEditorWindow::closeEvent(QCloseEvent* event) {
    VtRenderLib::ThreadRendering* control = m_renderStop->control;
    if (!m_shutdownRequested && !m_closeSuperCalled && control && control->isRendering()) {
        m_shutdownRequested = true;
        startRenderShutdownThread();
        event->ignore();
        return;
    }
    if ((m_shutdownRequested && control) || m_closeSuperCalled) {
        event->ignore();
        return;
    }
    m_closeSuperCalled = true;
    QMainWindow::closeEvent(event);
}

void VeltranoZuMainEditorWindow::startRenderShutdownThread() {
    std::thread([stop = m_renderStop, window = QPointer<VeltranoZuMainEditorWindow>(this)]() mutable {
        if (VtRenderLib::ThreadRendering* control = stop->control.load())
            control->stopRendering();
        stop->control = nullptr;
        // The window may be gone by the time the main thread runs this: the guard says so there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window = std::move(window)] {
                if (window)
                    window->close();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace VtEditor
