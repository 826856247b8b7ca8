// File > Open's chooser. A project package (".vlproj") or a recording bundle (".vlrec") is a folder on
// disk but one document to the user: the chooser lists it as a file of its own kind, a double click or
// Open takes it whole instead of walking into it, and a typed path is taken as typed. Folders that are
// no package are walked into as usual. Main thread only.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

class QAbstractItemView;

namespace VtEditor {

class ProjectOpenDialog : public QFileDialog {
public:
    ProjectOpenDialog(QWidget* parent, QString const& title);
    ~ProjectOpenDialog() override;

    // Whether the path names a package the editor opens as one document.
    static bool isPackage(QString const& path);

    // Runs the chooser; the chosen path, or nothing when the user cancelled.
    std::optional<QString> choose();
    // The path taken when the chooser was accepted.
    QString chosenPath() const { return m_chosen; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchViews();
    // Takes the package and ends the chooser.
    void take(QString const& path);

    QString m_chosen;
};

} // namespace VtEditor
