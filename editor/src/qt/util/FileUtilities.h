// Small utilities of the Qt half that other parts share: the size of a file or folder, a move that
// never replaces, unique temporary file paths in the user's private temporary folder, every
// descendant of a widget, a menu whose "-" items are separators, and the first menu item that stands
// for an object. Main thread only, except the size, the move and the temporary paths (any thread).
#pragma once

#include <QList>
#include <QMenu>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>

class QAction;
class QWidget;

namespace VtEditor {

// Bytes at the path: 0 when nothing is there, a file's size, or the sum of every file inside a
// folder at any depth (links are not followed, so nothing counts twice).
std::uint64_t kryCalcPathSize(std::string const& path);
// A new, empty file named from the template (its trailing X's replaced), "." and the extension, in
// the user's private temporary folder; the name is unique when it is made. Empty when it cannot be
// made. With a folder, the file is made in that folder instead.
QString tempFilePathWithTemplate(QString const& nameTemplate, QString const& extension,
                                 QString const& folder = QString());
// Moves a file or folder to another name of the same file system; fails with EEXIST where something
// already is at the target (a plain rename would replace it). 0, or the error number.
int moveItemWithoutReplacing(std::string const& from, std::string const& to);
// Every descendant widget, each followed at once by its own descendants.
QList<QWidget*> allSubviews(QWidget const& view);
// The first item of the menu whose data is that very object; null when none is.
QAction* itemWithRepresentedObject(QMenu const& menu, void const* object);

// A menu in which an item titled "-" is a separator.
class NSMenuAddsSeparatorsForDash : public QMenu {
public:
    using QMenu::QMenu;
    QAction* addItemWithTitle(QString const& title);
    QAction* insertItemWithTitle(QString const& title, int index);
};

} // namespace VtEditor
