// The sheet in which the user picks one of the languages a caption file offers on import: a list of
// the names and two closing buttons, one of them Cancel. Window-modal on the project window; it goes
// once closed. Main thread only.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace VtEditor {

class CaptionLanguageImportController : public QDialog {
public:
    // Shows the sheet on the window; the caller reads isDone, isCancelled and selectedRow.
    static CaptionLanguageImportController* displaySheetForLangArray(QStringList const& names,
                                                                     QWidget* window);

    CaptionLanguageImportController(QStringList const& names, QWidget* window);

    QStringList const& arLanguages() const { return m_arLanguages; }
    int numberOfRows() const { return int(m_arLanguages.size()); }
    // The action of both closing buttons.
    void closeCaptionLanguageImportSheet(QPushButton* sender);

    bool isDone() const { return m_isDone; }
    bool isCancelled() const { return m_isCancelled; }
    // -1 when no row was selected.
    int selectedRow() const { return m_selectedRow; }

    QListWidget* languageTable() const { return m_languageTable; }
    QPushButton* cancelButton() const { return m_btnCancelled; }
    QPushButton* chooseButton() const { return m_btnChoose; }

private:
    QListWidget* m_languageTable;
    QPushButton* m_btnCancelled;
    QPushButton* m_btnChoose;
    QStringList m_arLanguages;
    bool m_isCancelled = false;
    bool m_isDone = false;
    int m_selectedRow = -1;
};

} // namespace VtEditor
