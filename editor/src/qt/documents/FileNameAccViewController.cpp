/*
 * Adds a message line to a file dialog and filters its list. The constructor hooks both into the
 * panel; from then on Qt asks filterAcceptsRow about the rows of the file system model, and the
 * path alone decides.
 */
#include "editor/qt/documents/FileNameAccViewController.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <filesystem>

namespace VtEditor {

FileNameAccViewController::FileNameAccViewController(QFileDialog& panel) : QSortFilterProxyModel(&panel) {
    auto* label = new QLabel(&panel);
    label->setObjectName("LocateMissingFileMessage");
    label->setTextFormat(Qt::PlainText);
    m_fileMissingMsg = label;
    // Row rowCount() is one past the last, so the label spans the full width below the dialog's
    // own widgets.
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout()))
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    panel.setProxyModel(this);
}

void FileNameAccViewController::setFileMissingMsg(std::string const& message) {
    if (m_fileMissingMsg)
        m_fileMissingMsg->setText(QString::fromStdString(message));
}

bool FileNameAccViewController::panelShouldShowFilename(std::string const& path) {
    // "/a/Talk.vlrec" is cut to "/a/Talk" and listed; "/a/Talk.vlrec/screen.mov" keeps ".vlrec"
    // after the cut and is hidden.
    std::filesystem::path trimmed(path);
    if (trimmed.has_extension())
        trimmed.replace_extension();
    return trimmed.string().find(".vlrec") == std::string::npos;
}

bool FileNameAccViewController::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const {
    auto const* files = qobject_cast<QFileSystemModel const*>(sourceModel());
    if (!files)
        return true;
    QModelIndex const item = files->index(sourceRow, 0, sourceParent);
    return panelShouldShowFilename(files->filePath(item).toStdString());
}

} // namespace VtEditor
