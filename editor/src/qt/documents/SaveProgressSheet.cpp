#include "editor/qt/documents/SaveProgressSheet.h"

#include "editor/core/util/Localizer.h"

#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace VtEditor {

char const* const SaveProgressSheet::objectName = "saveProgressSheet";

SaveProgressSheet::SaveProgressSheet(QWidget* window) {
    makeDialog(window, window ? Qt::WindowModal : Qt::ApplicationModal);
}

void SaveProgressSheet::makeDialog(QWidget* window, Qt::WindowModality modality) {
    m_dialog = std::make_unique<QDialog>(window);
    m_dialog->setObjectName(QString::fromLatin1(objectName));
    m_dialog->setWindowModality(modality);
    m_dialog->setWindowTitle(QString::fromStdString(Localizer::localizeString("Saving", "EditorDocument")));
    auto* layout = new QVBoxLayout(m_dialog.get());
    auto* message = new QLabel(
        QString::fromStdString(Localizer::localizeString("Saving the project…", "EditorDocument")));
    message->setObjectName("saveProgressMessage");
    layout->addWidget(message);
    m_bar = new QProgressBar;
    m_bar->setObjectName("saveProgressBar");
    m_bar->setRange(0, 1000);
    layout->addWidget(m_bar);
    m_timeRow = new QWidget;
    auto* row = new QHBoxLayout(m_timeRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(
        QString::fromStdString(Localizer::localizeString("Estimated seconds left:", "EditorDocument"))));
    m_time = new QLabel;
    m_time->setObjectName("saveProgressTime");
    row->addWidget(m_time);
    row->addStretch();
    layout->addWidget(m_timeRow);
    // The sheet goes only when the save ends it.
    m_dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

SaveProgressSheet::~SaveProgressSheet() {
    stopModal();
}

void SaveProgressSheet::showSheet() {
    if (m_shown)
        return;
    m_shown = true;
    m_dialog->show();
}

void SaveProgressSheet::runSheetModal() {
    if (!m_shown || m_loop)
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void SaveProgressSheet::stopModal() {
    if (m_loop)
        m_loop->quit();
}

void SaveProgressSheet::endSheet() {
    stopModal();
    if (m_shown) {
        m_dialog->hide();
        m_shown = false;
    }
}

void SaveProgressSheet::endSheetAfter(std::chrono::milliseconds time) {
    stopModal();
    if (!m_shown)
        return;
    // A modal window stays modal while it shows, and one that was shown modal asks for the focus
    // (even a moment later): the sheet is shown again at once, where it was and as it was, as a new
    // window that is not modal and takes the focus neither when shown nor when clicked.
    QWidget* window = m_dialog->parentWidget();
    QPoint const where = m_dialog->pos();
    int const maximum = m_bar->maximum();
    int const value = m_bar->value();
    bool const timeShown = !m_timeRow->isHidden();
    QString const timeText = m_time->text();
    std::unique_ptr<QDialog> const modal = std::move(m_dialog);
    makeDialog(window, Qt::NonModal);
    m_dialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    m_dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    m_bar->setRange(0, maximum);
    m_bar->setValue(value);
    m_timeRow->setVisible(timeShown);
    m_time->setText(timeText);
    modal->hide();
    m_dialog->move(where);
    m_dialog->show();
    if (window && window->isVisible())
        window->activateWindow();
    // The dialog is the timer's context: a sheet that goes first takes its end along.
    QTimer::singleShot(time, m_dialog.get(), [this] { endSheet(); });
}

void SaveProgressSheet::setProgress(double percent) {
    if (m_bar->maximum() == 0)
        m_bar->setRange(0, 1000);
    if (m_timeRow->isHidden())
        m_timeRow->show();
    m_bar->setValue(int(percent * 10.0));
}

void SaveProgressSheet::setProgressIndeterminate() {
    if (!m_timeRow->isHidden())
        m_timeRow->hide();
    m_bar->setRange(0, 0);
}

void SaveProgressSheet::setProgressEstimatedTimeText(std::string const& text) {
    m_time->setText(QString::fromStdString(text));
}

} // namespace VtEditor
