// What the import panel lists and lets the user choose, made for each opening of the panel: folders
// and media files are listed, the inside of a recording bundle is hidden (the bundle itself is chosen
// as one item) but for its caption files, a project package cannot be chosen (the system beeps), and
// the last folder browsed outside packages and bundles is kept in the default "ImportDialogPath" for
// the next import. attachToPanel puts it to work on a Qt file dialog. Main thread only.
#pragma once

#include "editor/qt/mediabin/ImportAccViewController.h"

#include <QFileDialog>
#include <QString>
#include <memory>

namespace VtEditor {

class UserDefaults;

class ImportMediaDialogDelegate {
public:
    // The defaults the folder is kept in; the standard ones when none are given.
    explicit ImportMediaDialogDelegate(UserDefaults* defaults = nullptr);

    // Whether the panel lists the item at the path.
    bool shouldShowFilename(QString const& path) const;
    // Whether the chosen item may be taken; a project package is refused with the system beep.
    bool isValidFilename(QString const& path) const;
    // Keeps the folder, with the home folder written "~", unless it is (inside) a project package or
    // a recording bundle; an empty path changes nothing.
    void directoryDidChange(QString const& path);

    ImportAccViewController* accessoryViewController() { return m_accViewController.get(); }

    // The non-native panel that asks the delegate: its listing goes through a filter of the delegate's
    // listing rule, its Import button through isValidFilename (a recording bundle chosen whole), and
    // every folder it enters reaches directoryDidChange. The delegate must outlive the panel's use.
    class Panel : public QFileDialog {
    public:
        Panel(ImportMediaDialogDelegate& delegate, QWidget* parent, QString const& caption,
              QString const& folder);

    protected:
        void accept() override;

    private:
        void selectTypedNames();

        ImportMediaDialogDelegate& m_delegate;
    };

private:
    UserDefaults& m_defaults;
    std::unique_ptr<ImportAccViewController> m_accViewController;
};

} // namespace VtEditor
