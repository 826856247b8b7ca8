// The accessory of the panel that locates a missing media file: the message naming the file that is
// wanted, and the panel's filter that lists a recording bundle (".vlrec") but not the items inside
// it. Stands on a QLabel and a proxy model of Qt's non-native file dialog. Main thread only.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <string>

class QFileDialog;

namespace VtEditor {

class FileNameAccViewController : public QSortFilterProxyModel {
public:
    // Adds the message line to the panel and becomes its filter; owned by the panel.
    explicit FileNameAccViewController(QFileDialog& panel);

    void setFileMissingMsg(std::string const& message);
    QLabel* fileMissingMsg() const { return m_fileMissingMsg.data(); }
    // Whether the panel may list the item: not when the path without its last extension still holds
    // ".vlrec".
    static bool panelShouldShowFilename(std::string const& path);

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    QPointer<QLabel> m_fileMissingMsg;
};

} // namespace VtEditor
