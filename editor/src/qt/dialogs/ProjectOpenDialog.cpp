#include "editor/qt/dialogs/ProjectOpenDialog.h"

#include "editor/core/util/Localizer.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace VtEditor {

namespace {

QString localized(char const* text) {
    return QString::fromStdString(Localizer::localizeString(text, "Open"));
}

// Packages look like the documents they are: a file's icon and their own kind, not "Folder".
class PackageIconProvider : public QFileIconProvider {
public:
    QIcon icon(QFileInfo const& info) const override {
        return ProjectOpenDialog::isPackage(info.filePath())
                   ? QFileIconProvider::icon(QFileIconProvider::File)
                   : QFileIconProvider::icon(info);
    }
    using QFileIconProvider::icon;
    QString type(QFileInfo const& info) const override {
        if (!ProjectOpenDialog::isPackage(info.filePath()))
            return QFileIconProvider::type(info);
        return info.suffix() == QLatin1String("vlrec") ? localized("Veltrano Recording")
                                                       : localized("Veltrano Project");
    }
};

// The views' model reads the icons for as long as a chooser lives; one provider serves them all.
PackageIconProvider& packageIcons() {
    static auto* provider = new PackageIconProvider;
    return *provider;
}

} // namespace

ProjectOpenDialog::ProjectOpenDialog(QWidget* parent, QString const& title) : QFileDialog(parent, title) {
    setObjectName("ProjectOpenDialog");
    // The desktop's own chooser cannot be told that a package is one document.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setIconProvider(&packageIcons());
    // Both kinds are folders, which the chooser lists under every filter: the filters name what it opens.
    setNameFilters({localized("Veltrano projects (*.vlproj)"), localized("Veltrano recordings (*.vlrec)"),
                    localized("All Files (*)")});
    watchViews();
}

ProjectOpenDialog::~ProjectOpenDialog() = default;

bool ProjectOpenDialog::isPackage(QString const& path) {
    QString const trimmed = QDir::cleanPath(path);
    return (trimmed.endsWith(QLatin1String(".vlproj")) || trimmed.endsWith(QLatin1String(".vlrec"))) &&
           QFileInfo(trimmed).isDir();
}

std::optional<QString> ProjectOpenDialog::choose() {
    m_chosen.clear();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    if (m_chosen.isEmpty()) {
        QStringList const files = selectedFiles();
        if (files.isEmpty())
            return std::nullopt;
        m_chosen = files.front();
    }
    return m_chosen;
}

void ProjectOpenDialog::take(QString const& path) {
    m_chosen = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Past the file dialog's own acceptance, which would walk into the folder.
    QDialog::accept();
}

void ProjectOpenDialog::accept() {
    // What is typed wins over what is selected, as the chooser itself reads it.
    auto* field = findChild<QLineEdit*>("fileNameEdit");
    QString typed = field ? field->text().trimmed() : QString();
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed = QDir::homePath() + typed.mid(1);
    if (!typed.isEmpty()) {
        QString const path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
        if (isPackage(path)) {
            take(path);
            return;
        }
    }
    QStringList const files = selectedFiles();
    if (files.size() == 1 && isPackage(files.front())) {
        take(files.front());
        return;
    }
    QFileDialog::accept();
}

void ProjectOpenDialog::watchViews() {
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
}

bool ProjectOpenDialog::eventFilter(QObject* watched, QEvent* event) {
    auto const pathOf = [](QModelIndex const& index) {
        return index.isValid() ? index.data(QFileSystemModel::FilePathRole).toString() : QString();
    };
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        auto const* click = static_cast<QMouseEvent*>(event);
        if (view && view->viewport() == watched && click->button() == Qt::LeftButton) {
            QString const path = pathOf(view->indexAt(click->position().toPoint()));
            if (isPackage(path)) {
                take(path);
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        int const key = static_cast<QKeyEvent*>(event)->key();
        if (view && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            QString const path = pathOf(view->currentIndex());
            if (isPackage(path)) {
                take(path);
                return true;
            }
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

} // namespace VtEditor
