/*
 * Shows a list of languages and records the user's choice for the caller to read afterwards.
 * displaySheetForLangArray opens the sheet and returns at once, without waiting for an answer.
 * Both buttons lead to closeCaptionLanguageImportSheet, which stores the row and the flags and
 * then hides the sheet.
 */
#include "editor/qt/dialogs/CaptionLanguageImportController.h"

#include "editor/qt/util/LocalizedText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace VtEditor {

CaptionLanguageImportController*
CaptionLanguageImportController::displaySheetForLangArray(QStringList const& names, QWidget* window) {
    auto* controller = new CaptionLanguageImportController(names, window);
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->open();
    return controller;
}

CaptionLanguageImportController::CaptionLanguageImportController(QStringList const& names, QWidget* window)
    : QDialog(window), m_languageTable(new QListWidget(this)),
      m_btnCancelled(new QPushButton(localizedText("Cancel", ""), this)),
      m_btnChoose(new QPushButton(localizedText("Import", ""), this)), m_arLanguages(names) {
    setObjectName("CaptionLanguageImportSheet");
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_languageTable->setObjectName("m_languageTable");
    m_languageTable->addItems(names);
    m_btnCancelled->setObjectName("m_btnCancelled");
    m_btnChoose->setObjectName("chooseButton");
    m_btnChoose->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_btnChoose, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancelled, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        localizedText("The caption file holds captions in these languages. Choose one:", ""), this));
    layout->addWidget(m_languageTable);
    layout->addWidget(buttons);
    connect(m_btnChoose, &QPushButton::clicked, this,
            [this] { closeCaptionLanguageImportSheet(m_btnChoose); });
    connect(m_btnCancelled, &QPushButton::clicked, this,
            [this] { closeCaptionLanguageImportSheet(m_btnCancelled); });
}

// The row is stored for Cancel as well, so isCancelled has to be checked before selectedRow is
// used. The list shows the names in their given order, so row 1 is the second entry of
// arLanguages.
void CaptionLanguageImportController::closeCaptionLanguageImportSheet(QPushButton* sender) {
    QModelIndexList const selected = m_languageTable->selectionModel()->selectedIndexes();
    m_selectedRow = selected.isEmpty() ? -1 : selected.front().row();
    m_isDone = true;
    m_isCancelled = sender == m_btnCancelled;
    // Hiding does not trigger WA_DeleteOnClose, so the results can still be read after this.
    hide();
}

} // namespace VtEditor
