/*
 * Shows how far a recovery has come and runs it against this window as its view. Label and
 * progress changes are only posted to the widgets, so they appear when the main thread next
 * handles events, which serveEvents does in short slices. Failures are shown in a blocking alert.
 */
#include "editor/qt/documents/FileRecoveryWindow.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace VtEditor {

FileRecoveryWindow::FileRecoveryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("FileRecovery");
    setWindowTitle(
        QString::fromStdString(Localizer::localizeString("Recovering Recording", "RecordingRecovery")));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_indicator = new QProgressBar(this);
    m_indicator->setRange(0, 100);
    m_indicator->setValue(0);
    m_indicator->setTextVisible(false);
    layout->addWidget(m_label);
    layout->addWidget(m_indicator);
    setMinimumWidth(360);
}

// The window is declared before the recoverer that works on it, so it is destroyed after it. Both
// last only for this call.
bool FileRecoveryWindow::recoverRecordingAtPath(std::string const& bundlePath, QWidget* parent) {
    FileRecoveryWindow window(parent);
    RecordingRecoverer recoverer(window);
    return recoverer.recoverRecordingAtPath(bundlePath);
}

void FileRecoveryWindow::show() {
    // The qualified name reaches Qt's own show; an unqualified call would enter this override
    // again without end.
    QDialog::show();
    raise();
    activateWindow();
}

void FileRecoveryWindow::hide() {
    QDialog::hide();
}

void FileRecoveryWindow::serveEvents(double seconds) {
    // Seconds become whole milliseconds: 0.05 gives a slice of 50. The sleep further down is
    // capped at 20 ms, so events posted meanwhile wait for the next call.
    QDeadlineTimer const deadline(qint64(std::lround(seconds * 1000.0)));
    QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
    // processEvents returns once nothing is pending; wait for more until the slice is over.
    if (!deadline.hasExpired())
        QThread::msleep(std::min<qint64>(20, deadline.remainingTime()));
}

void FileRecoveryWindow::showFailure(std::string const& message, std::string const& informativeText) {
    // The parent is the window's own parent, not this window, so the alert does not depend on the
    // progress window being visible.
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(message), QMessageBox::NoButton,
                    parentWidget());
    box.setObjectName("RecordingRecoveryFailure");
    box.setInformativeText(QString::fromStdString(informativeText));
    box.addButton(QString::fromStdString(Localizer::localizeString("Close", "")), QMessageBox::AcceptRole);
    prepareAlert(box);
    box.exec();
}

void FileRecoveryWindow::setLabel(std::string const& text) {
    // The queued call runs later, so it holds a guarded pointer to the label and its own copy of
    // the text, never the caller's string.
    QPointer<QLabel> label = m_label;
    QMetaObject::invokeMethod(
        m_label,
        [label, value = QString::fromStdString(text)] {
            if (label)
                label->setText(value);
        },
        Qt::QueuedConnection);
}

void FileRecoveryWindow::setProgress(double percent) {
    QPointer<QProgressBar> indicator = m_indicator;
    // The bar takes whole numbers, so the percentage is rounded to the nearest one: 49.6 shows as
    // 50.
    QMetaObject::invokeMethod(
        m_indicator,
        [indicator, value = int(std::lround(percent))] {
            if (indicator)
                indicator->setValue(value);
        },
        Qt::QueuedConnection);
}

} // namespace VtEditor
