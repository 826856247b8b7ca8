#include "editor/qt/dialogs/CocoaFileDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace VtEditor {

char const* const CocoaOpenDialog::objectName = "openDialog";
char const* const CocoaSaveDialog::objectName = "saveDialog";
char const* const CocoaSaveDialog::accessoryCheckBoxName = "saveDialogAccessory";

namespace {

// The chosen file, or none when cancelled.
std::optional<std::string> runPanel(QFileDialog::AcceptMode mode, char const* name) {
    QFileDialog panel(QApplication::activeWindow(), QString(), QDir::homePath());
    panel.setObjectName(QString::fromLatin1(name));
    panel.setAcceptMode(mode);
    panel.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    panel.setWindowModality(Qt::ApplicationModal);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().front().toStdString();
}

} // namespace

bool CocoaOpenDialog::run() {
    return keepChosen(runPanel(QFileDialog::AcceptOpen, objectName));
}

namespace {

// A save panel that asks the project's rules before it accepts a name.
class ProjectSavePanel : public QFileDialog {
public:
    ProjectSavePanel(QWidget* parent, QString const& directory, CocoaSaveDialog& dialog)
        : QFileDialog(parent, QString(), directory), m_dialog(dialog) {}

    std::optional<std::string> chosen;

protected:
    void accept() override {
        // A plain folder, picked in the list (the button then reads Open) or typed, is gone into as in
        // the file dialog, never saved as a package of its name beside it. A typed name names it in
        // the panel's folder: the file dialog gives a typed name the extension before it looks there.
        // A plain folder picked in the list is gone into, whatever the name field says. Otherwise the
        // name field says what is chosen: picking a file or package writes its name there, and a name
        // typed over it wins over the item still selected in the list.
        auto* list = findChild<QAbstractItemView*>("listView");
        if (list && list->selectionModel() && list->selectionModel()->hasSelection()) {
            QStringList const picked = selectedFiles();
            if (!picked.isEmpty() && enteredFolder(picked.front(), nullptr))
                return;
        }
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        bool const typed = field && !field->text().isEmpty();
        QString const name = typed ? typedPath(field->text()) : QString();
        if (typed && enteredFolder(name, field))
            return;
        QStringList const files = typed ? QStringList{name} : selectedFiles();
        if (files.isEmpty() || enteredFolder(files.front(), nullptr))
            return;
        QFileInfo info(files.front());
        if (!defaultSuffix().isEmpty() && info.suffix() != defaultSuffix())
            info.setFile(info.filePath() + "." + defaultSuffix());
        std::string path = info.filePath().toStdString();
        if (m_dialog.userEnteredFilename) {
            std::string const entered = info.completeBaseName().toStdString();
            std::string const name = m_dialog.userEnteredFilename(entered);
            if (name != entered)
                path = info.dir()
                           .filePath(QString::fromStdString(name) +
                                     (info.suffix().isEmpty() ? QString() : "." + info.suffix()))
                           .toStdString();
        }
        if (m_dialog.isValidFilename && !m_dialog.isValidFilename(path))
            return;
        // A file or package of that name is replaced only when the user says so, in the question
        // the file dialog itself asks.
        QFileInfo const target(QString::fromStdString(path));
        if (target.exists() && !testOption(QFileDialog::DontConfirmOverwrite) &&
            QMessageBox::warning(
                this, windowTitle(),
                QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        chosen = path;
        QDialog::accept();
    }

private:
    // A typed name in the panel's folder, a path from the home folder ("~/...") or an absolute path.
    QString typedPath(QString const& text) const {
        if (text == "~" || text.startsWith("~/"))
            return QDir::homePath() + text.mid(1);
        return QDir(directory()).absoluteFilePath(text);
    }

    // Goes into the path when it is a folder other than a package, clearing the name field if given.
    bool enteredFolder(QString const& path, QLineEdit* field) {
        QFileInfo const info(path);
        bool const package = !defaultSuffix().isEmpty() && info.suffix() == defaultSuffix();
        if (!info.isDir() || package)
            return false;
        setDirectory(info.absoluteFilePath());
        if (field)
            field->clear();
        return true;
    }

    CocoaSaveDialog& m_dialog;

public:
    // The file dialog names its button Open whenever the chosen name is a folder, a package among
    // them: a package is saved into, so the button keeps its Save. Run after each of the dialog's own
    // updates of the button.
    void keepSaveOnPackages() {
        auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
        QPushButton* button = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        auto* field = findChild<QLineEdit*>("fileNameEdit");
        if (!button || !field || defaultSuffix().isEmpty())
            return;
        QStringList const files = selectedFiles();
        QString const typed = field->text().isEmpty() ? QString() : typedPath(field->text());
        for (QString const& candidate : {typed, files.isEmpty() ? QString() : files.front()}) {
            if (candidate.isEmpty())
                continue;
            QFileInfo info(candidate);
            if (info.suffix() != defaultSuffix() && !info.isDir())
                info.setFile(candidate + "." + defaultSuffix());
            if (info.suffix() == defaultSuffix() && info.isDir()) {
                button->setText(QFileDialog::tr("&Save"));
                return;
            }
        }
    }

    void followTheButton() {
        auto const relabel = [this] {
            keepSaveOnPackages();
            // Some of the dialog's updates come in a later turn.
            QTimer::singleShot(0, this, [this] { keepSaveOnPackages(); });
        };
        if (auto* field = findChild<QLineEdit*>("fileNameEdit"))
            connect(field, &QLineEdit::textChanged, this, relabel);
        if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, relabel);
        if (auto* tree = findChild<QAbstractItemView*>("treeView"); tree && tree->selectionModel())
            connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, relabel);
        connect(this, &QFileDialog::currentChanged, this, relabel);
        connect(this, &QFileDialog::directoryEntered, this, relabel);
    }
};

} // namespace

bool CocoaSaveDialog::run() {
    bool const plain = directory.empty() && fileName.empty() && defaultSuffix.empty() && nameFilter.empty() &&
                       accessoryCheckBoxTitle.empty() && !userEnteredFilename && !isValidFilename;
    if (plain)
        return keepChosen(runPanel(QFileDialog::AcceptSave, objectName));
    ProjectSavePanel panel(window && window->isVisible() ? window : QApplication::activeWindow(),
                           directory.empty() ? QDir::homePath() : QString::fromStdString(directory), *this);
    panel.setObjectName(QString::fromLatin1(objectName));
    // A package is a folder: only our own panel shows it as one item with a check box beside.
    panel.setOption(QFileDialog::DontUseNativeDialog, true);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setWindowModality(Qt::ApplicationModal);
    if (!defaultSuffix.empty())
        panel.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    if (!nameFilter.empty())
        panel.setNameFilters({QString::fromStdString(nameFilter), QFileDialog::tr("All Files (*)")});
    if (!fileName.empty())
        panel.selectFile(QString::fromStdString(fileName));
    panel.followTheButton();
    panel.keepSaveOnPackages();
    QCheckBox* box = nullptr;
    if (!accessoryCheckBoxTitle.empty()) {
        box = new QCheckBox(QString::fromStdString(accessoryCheckBoxTitle), &panel);
        box->setObjectName(QString::fromLatin1(accessoryCheckBoxName));
        box->setChecked(accessoryChecked);
        if (auto* grid = qobject_cast<QGridLayout*>(panel.layout()))
            grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
        else if (panel.layout())
            panel.layout()->addWidget(box);
    }
    if (panel.exec() != QDialog::Accepted || !panel.chosen)
        return false;
    if (box)
        accessoryChecked = box->isChecked();
    return keepChosen(panel.chosen);
}

} // namespace VtEditor
