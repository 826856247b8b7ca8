#include "editor/qt/mediabin/ImportMediaDialogDelegate.h"

#include "editor/qt/application/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>

namespace VtEditor {

namespace {

// The extension after the last dot of the last component; empty without one.
QString importPathExtension(QString const& path) {
    return QFileInfo(path).suffix();
}

QString withoutExtension(QString const& path) {
    QString const extension = importPathExtension(path);
    return extension.isEmpty() ? path : path.left(path.size() - extension.size() - 1);
}

bool isCaptionFile(QString const& extension) {
    for (char const* caption : {"xml", "sami", "smi", "sub", "srt"})
        if (extension.compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString abbreviatingHome(QString const& path) {
    QString const home = QDir::homePath();
    if (path == home)
        return "~";
    if (path.startsWith(home + '/'))
        return "~" + path.mid(home.size());
    return path;
}

// The folder the panel opens in: the one asked for, or the nearest folder above it that exists (a
// movies folder the user never made). Qt's panel takes a name it cannot open as a folder for a file
// to select and types it into its name field.
QString existingFolder(QString const& folder) {
    QString candidate = folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(folder);
    while (!QFileInfo(candidate).isDir()) {
        QString const parent = QFileInfo(candidate).path();
        if (parent == candidate)
            return QDir::homePath();
        candidate = parent;
    }
    return candidate;
}

// The panel's listing, through the delegate's rule.
class ImportListingFilter : public QSortFilterProxyModel {
public:
    ImportListingFilter(ImportMediaDialogDelegate const& delegate, QObject* parent)
        : QSortFilterProxyModel(parent), m_delegate(delegate) {}

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override {
        auto const* files = qobject_cast<QFileSystemModel const*>(sourceModel());
        if (!files)
            return true;
        return m_delegate.shouldShowFilename(files->filePath(files->index(sourceRow, 0, sourceParent)));
    }

private:
    ImportMediaDialogDelegate const& m_delegate;
};

} // namespace

ImportMediaDialogDelegate::ImportMediaDialogDelegate(UserDefaults* defaults)
    : m_defaults(defaults ? *defaults : UserDefaults::standard()),
      m_accViewController(std::make_unique<ImportAccViewController>()) {}

bool ImportMediaDialogDelegate::shouldShowFilename(QString const& path) const {
    bool const isFolder = QFileInfo(path).isDir();
    QString const extension = importPathExtension(path);
    bool const isRecording = extension.compare("vlrec", Qt::CaseInsensitive) == 0;
    bool const isProject = extension.compare("vlproj", Qt::CaseInsensitive) == 0;
    bool const insideRecording = withoutExtension(path).contains("vlrec");
    bool show;
    if (isFolder && !isRecording)
        show = true;
    else
        show = !isProject && !insideRecording;
    return show || isCaptionFile(extension);
}

bool ImportMediaDialogDelegate::isValidFilename(QString const& path) const {
    if (importPathExtension(path) == "vlproj") {
        QApplication::beep();
        return false;
    }
    return true;
}

void ImportMediaDialogDelegate::directoryDidChange(QString const& path) {
    if (path.isEmpty())
        return;
    QString const extension = importPathExtension(path);
    if (path.contains(".vlproj/") || extension == "vlproj" || path.contains(".vlrec/") ||
        extension == "vlrec")
        return;
    m_defaults.setObject("ImportDialogPath", abbreviatingHome(path));
}

ImportMediaDialogDelegate::Panel::Panel(ImportMediaDialogDelegate& delegate, QWidget* parent,
                                        QString const& caption, QString const& folder)
    : QFileDialog(parent, caption, existingFolder(folder)), m_delegate(delegate) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setProxyModel(new ImportListingFilter(delegate, this));
    connect(this, &QFileDialog::directoryEntered, this,
            [this](QString const& entered) { m_delegate.directoryDidChange(entered); });
}

// Qt's panel selects the names typed into its name field in its list by its file model's entries,
// which a filtered listing does not hold: of several quoted names it keeps one selected, and the list's
// selection is what it answers. Each typed name of this folder is selected in the list here, so that
// the panel takes every one; a name it does not list leaves the panel's own handling.
void ImportMediaDialogDelegate::Panel::selectTypedNames() {
    auto* field = findChild<QLineEdit*>("fileNameEdit");
    auto* list = findChild<QListView*>("listView");
    auto* filter = list ? qobject_cast<QSortFilterProxyModel*>(list->model()) : nullptr;
    auto* files = filter ? qobject_cast<QFileSystemModel*>(filter->sourceModel()) : nullptr;
    if (!field || !files || !list->selectionModel() || !field->text().contains(u'"'))
        return;
    QStringList const parts = field->text().split(u'"');
    QItemSelection typed;
    for (qsizetype index = 1; index < parts.size(); index += 2) {
        QModelIndex const item =
            filter->mapFromSource(files->index(directory().absoluteFilePath(parts[index])));
        if (!item.isValid() || item.parent() != list->rootIndex())
            return;
        typed.select(item, item);
    }
    if (!typed.isEmpty())
        list->selectionModel()->select(typed,
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ImportMediaDialogDelegate::Panel::accept() {
    selectTypedNames();
    QStringList const chosen = selectedFiles();
    for (QString const& path : chosen)
        if (!m_delegate.isValidFilename(path))
            return;
    // A recording bundle is a folder the user chooses whole, not one to open.
    bool const bundles =
        !chosen.isEmpty() && std::all_of(chosen.begin(), chosen.end(), [](QString const& path) {
            return QFileInfo(path).isDir() &&
                   importPathExtension(path).compare("vlrec", Qt::CaseInsensitive) == 0;
        });
    if (bundles) {
        done(QDialog::Accepted);
        return;
    }
    QFileDialog::accept();
}

} // namespace VtEditor
