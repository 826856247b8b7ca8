/*
 * Shows a task's progress in a dialog and lets the caller block until the task reports its end.
 * Progress reaches the dialog through one path, directly on the main thread or as a queued call
 * from another. The wait and the stop meet only in three flags under m_lock: runModal polls them
 * from a nested event loop, so painting, queued progress and Cancel clicks go on while its caller
 * is held.
 */
#include "editor/qt/widgets/CocoaProgressWidget.h"

#include "editor/core/util/Localizer.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace VtEditor {

// --- the dialog

CocoaProgressWindow::CocoaProgressWindow(QString const& name)
    : m_progressIndicator(new QProgressBar()), m_progressText(new QLabel()), m_progressStatus(new QLabel()),
      m_watermarkText(new QLabel()),
      m_cancelButton(new QPushButton(QString::fromStdString(Localizer::localizeString("Cancel", "Cancel")))) {
    setObjectName(name);
    m_progressIndicator->setRange(0, kSteps);
    // The percentage stands in the label above, so the bar draws none of its own.
    m_progressIndicator->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progressText);
    layout->addWidget(m_progressIndicator);
    layout->addWidget(m_progressStatus);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(m_watermarkText, 1);
    bottom->addWidget(m_cancelButton);
    layout->addLayout(bottom);
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelExport(); });
}

void CocoaProgressWindow::cancelExport() {
    // An export that ends on the handler's answer lets go of this window at once.
    QPointer<CocoaProgressWindow> const alive(this);
    if (m_cancelHandler)
        m_cancelHandler->exportCancelled();
    // `alive` is tested first because m_cancelAction is itself gone once the handler has deleted
    // the window.
    if (alive && m_cancelAction)
        m_cancelAction();
}

void CocoaProgressWindow::showSheet(QWidget* window) {
    // The Qt::Dialog flag keeps the dialog a window of its own after it gets a parent; without it,
    // it would be embedded in the main window. Reparenting also hides a widget, so it comes before
    // the show.
    if (window && parentWidget() != window)
        setParent(window, Qt::Dialog);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QDialog::show();
}

void CocoaProgressWindow::endSheet() {
    QDialog::hide();
}

void CocoaProgressWindow::setProgress(double fraction) {
    // The bar rounds while the text cuts off: 0.375 gives step 375 and "37% complete", and 100%
    // appears only once the fraction reaches 1.
    m_progressIndicator->setValue(static_cast<int>(std::lround(fraction * kSteps)));
    m_progressText->setText(QString::asprintf("%d%% complete", static_cast<int>(fraction * 100.0)));
}

void CocoaProgressWindow::setProgressStatusString(QString const& status) {
    m_progressStatus->setText(status);
}

void CocoaProgressWindow::setWatermarkString(QString const& text) {
    m_watermarkText->setText(text);
}

// --- the widget

CocoaProgressWidget::CocoaProgressWidget(Rect const& geometry, std::string const& name, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const&) { return new CocoaWidgetView(QRect()); }),
      m_controller(new CocoaProgressWindow(QString::fromStdString(name))),
      m_mainThreadTarget(std::make_unique<QObject>()) {
    // The dialog is the widget's face; its own view stays empty and hidden.
    if (view())
        view()->hide();
}

CocoaProgressWidget::~CocoaProgressWidget() {
    // The main window may have become the dialog's parent and deleted it already; the QPointer is
    // then null and the delete does nothing.
    delete m_controller.data();
}

// The result may be null when no window is active; showSheet then makes the dialog
// application-modal.
QWidget* CocoaProgressWidget::mainWindow() const {
    if (view() && view()->parentWidget())
        return view()->window();
    return QApplication::activeWindow();
}

void CocoaProgressWidget::setProgress(double fraction, std::string const& status) {
    QString const text = QString::fromStdString(status);
    if (QThread::currentThread() == m_mainThreadTarget->thread()) {
        applyProgress(fraction, text);
        return;
    }
    // The target is the call's context: Qt drops calls still queued when it is destroyed, so the
    // captured `this` is not used after the widget. The text is captured by value because the
    // caller's string may be gone by then.
    QMetaObject::invokeMethod(
        m_mainThreadTarget.get(), [this, fraction, text] { applyProgress(fraction, text); },
        Qt::QueuedConnection);
}

void CocoaProgressWidget::applyProgress(double fraction, QString const& status) {
    if (!m_controller)
        return;
    m_controller->setProgress(fraction);
    m_controller->update();
    m_controller->setProgressStatusString(status);
}

void CocoaProgressWidget::setCancelHandler(ExporterCancelHandler* handler) {
    if (m_controller)
        m_controller->setCancelHandler(handler);
}

void CocoaProgressWidget::show() {
    if (m_controller)
        m_controller->showSheet(mainWindow());
}

void CocoaProgressWidget::hide() {
    if (m_controller)
        m_controller->endSheet();
}

void CocoaProgressWidget::setAuxillaryText(std::string const& text) {
    if (m_controller)
        m_controller->setWatermarkString(QString::fromStdString(text));
}

bool CocoaProgressWidget::runModal(double firstWaitSeconds) {
    {
        // The pending check and the setting of m_running share one lock, so a stop from another
        // thread falls either before both or after both and is not lost. The lock must end before
        // the loop starts, as the poll and stopModal take it too.
        std::lock_guard const lock(m_lock);
        if (m_stopPending) {
            m_stopPending = false;
            return m_result;
        }
        show();
        m_running = true;
    }
    QEventLoop loop;
    QTimer poll;
    // With 1.5 the first look comes after 1500 ms and the next ones 250 ms apart: a stop at 0.2 s
    // ends the wait at 1.5 s, one at 1.6 s at about 1.75 s. Negative waits count as 0.
    poll.setInterval(std::max(0, static_cast<int>(std::lround(firstWaitSeconds * 1000.0))));
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        poll.setInterval(kPollMs);
        std::lock_guard const lock(m_lock);
        if (!m_running)
            loop.quit();
    });
    poll.start();
    loop.exec();
    std::lock_guard const lock(m_lock);
    hide();
    return m_result;
}

// Touches no Qt object, only the flags, which is what lets the task's thread call it; the dialog
// is hidden by runModal on its own thread.
void CocoaProgressWidget::stopModal(bool result) {
    std::lock_guard const lock(m_lock);
    m_result = result;
    if (m_running)
        m_running = false;
    else
        m_stopPending = true;
}

} // namespace VtEditor
