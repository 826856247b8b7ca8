/*
 * Keeps the name field, the required extension and the chosen path in step on top of QFileDialog's
 * own widgets. The setters rewrite the field's text, and enteredPath() turns that text back into
 * an absolute path. Confirming runs accept(), which may open a folder, ask userEnteredFilename or
 * ask about replacing before it stores m_filename and closes.
 */
#include "editor/qt/exporter/ExportSavePanel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace VtEditor {

char const* const ExportSavePanel::objectName = "exportSavePanel";

namespace {

QLineEdit* nameField(QFileDialog const& panel) {
    // This is Qt's object name for the field in its widget-based dialog. A native dialog has no
    // such child, which is why the constructor turns that off and callers check for null.
    return panel.findChild<QLineEdit*>("fileNameEdit");
}

} // namespace

ExportSavePanel::ExportSavePanel(QWidget* window) : QFileDialog(window) {
    setObjectName(objectName);
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    setDirectory(QDir::homePath());
}

void ExportSavePanel::setAccessoryView(QWidget* view) {
    // Setting the current view again must stop here, or the delete below would destroy the very
    // view being set.
    if (m_accessory == view)
        return;
    delete m_accessory;
    m_accessory = view;
    if (!view)
        return;
    view->setParent(this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(view, grid->rowCount(), 0, 1, grid->columnCount());
    else if (layout())
        layout()->addWidget(view);
    view->show();
}

void ExportSavePanel::setRequiredFileType(QString const& extension) {
    m_requiredFileType = extension;
    setDefaultSuffix(extension);
    setNameFilter(extension.isEmpty() ? QString() : QString("*.%1").arg(extension));
    // The name typed so far takes the new extension, as the other platform's panel does.
    if (QLineEdit* field = nameField(*this); field && !extension.isEmpty() && !field->text().isEmpty()) {
        QFileInfo const typed(field->text());
        QString const base = typed.suffix().isEmpty() ? typed.fileName() : typed.completeBaseName();
        field->setText(base + "." + extension);
    }
}

void ExportSavePanel::setNameFieldLabel(QString const& label) {
    setLabelText(QFileDialog::FileName, label);
}

void ExportSavePanel::setPrompt(QString const& prompt) {
    setLabelText(QFileDialog::Accept, prompt);
    setWindowTitle(prompt);
}

void ExportSavePanel::setNameFieldStringValue(QString const& name) {
    QString value = name;
    // The type is appended, not swapped in, so a dot in the name survives: with mp4, "talk 1.2"
    // becomes "talk 1.2.mp4".
    if (!m_requiredFileType.isEmpty() && !name.isEmpty() && QFileInfo(name).suffix() != m_requiredFileType)
        value += "." + m_requiredFileType;
    selectFile(value);
    if (QLineEdit* field = nameField(*this))
        field->setText(value);
}

QString ExportSavePanel::enteredPath() const {
    QLineEdit const* field = nameField(*this);
    QString typed = field ? field->text().trimmed() : QString();
    if (typed.isEmpty())
        return {};
    // An absolute path in the field wins over the shown folder. With mp4, "../clip" typed in
    // /home/films ends as /home/clip.mp4 after the type is added and the path cleaned.
    QFileInfo info(QDir(directory()).filePath(typed));
    if (!m_requiredFileType.isEmpty() && info.suffix() != m_requiredFileType)
        info.setFile(info.filePath() + "." + m_requiredFileType);
    return QDir::cleanPath(info.absoluteFilePath());
}

void ExportSavePanel::accept() {
    QString const path = enteredPath();
    if (path.isEmpty())
        return;
    QFileInfo const info(path);
    // A name of an existing folder opens it, as in every save panel.
    if (info.isDir() && m_requiredFileType.isEmpty()) {
        setDirectory(path);
        if (QLineEdit* field = nameField(*this))
            field->clear();
        return;
    }
    // Asked before the replace question, so a refused name never gets that far.
    if (userEnteredFilename && !userEnteredFilename(info.fileName(), info.absolutePath()))
        return;
    // A file is replaced only when the user says so.
    if (info.exists() && !info.isDir()) {
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName("exportReplaceFileAlert");
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    // Stored before closing, because handlers of the accepted signal read filename().
    // QDialog::accept() is called directly to pass over QFileDialog's own checks and its own
    // replace question.
    m_filename = path;
    QDialog::accept();
}

// open() returns at once, and finished comes for OK and Cancel alike. The connection lasts as long
// as the panel, so call this once per panel: a second call would leave both end functions
// connected.
void ExportSavePanel::beginSheet(std::function<void(int returnCode)> end) {
    connect(this, &QDialog::finished, this, [end = std::move(end)](int result) {
        if (end)
            end(result == QDialog::Accepted ? kOKButton : kCancelButton);
    });
    open();
}

} // namespace VtEditor
