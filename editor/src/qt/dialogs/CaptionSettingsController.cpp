/*
 * Edits the caption attributes of a project's timeline through a dialog that keeps no copy of the
 * values. The getters read the attributes from the model on each call, and the setters run a
 * SetAttributeValueCmd through the project. The font popup, the size box and the two color buttons
 * reach these commands from handlers connected in the constructor, after refresh has shown the
 * model's values. A typed size can wait in its box until commitSize takes it, at the latest when
 * the close button is clicked.
 */
#include "editor/qt/dialogs/CaptionSettingsController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/util/LocalizedText.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace VtEditor {

namespace {

// Replaces the button's whole style sheet, which is why the minimum width is repeated with each
// color.
void paintWell(QPushButton* well, QColor const& color) {
    well->setStyleSheet(QString("background-color: rgba(%1, %2, %3, %4); min-width: 40px;")
                            .arg(color.red())
                            .arg(color.green())
                            .arg(color.blue())
                            .arg(color.alpha()));
}

} // namespace

QList<int> const& CaptionSettingsController::sizeList() {
    static QList<int> const sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

CaptionSettingsController*
CaptionSettingsController::displaySheetForProject(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                  QWidget* window) {
    auto* controller = new CaptionSettingsController(std::move(project), window);
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->open();
    return controller;
}

CaptionSettingsController::CaptionSettingsController(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                     QWidget* window)
    : QDialog(window), m_fontNamePopup(new QFontComboBox(this)), m_fontComboBox(new QComboBox(this)),
      m_textColorWell(new QPushButton(this)), m_backgroundColorWell(new QPushButton(this)),
      m_project(std::move(project)) {
    setObjectName("CaptionSettingsSheet");
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    m_fontNamePopup->setObjectName("m_fontNamePopup");
    m_fontComboBox->setObjectName("m_fontComboBox");
    m_fontComboBox->setEditable(true);
    // Limits typing to whole numbers but lets unfinished input such as an empty field or 0 stand,
    // so commitSize tests the text again.
    m_fontComboBox->setValidator(new QIntValidator(1, 1638, m_fontComboBox));
    for (int size : sizeList())
        m_fontComboBox->addItem(QString::number(size));
    m_fontComboBox->setMaxVisibleItems(int(sizeList().size()));
    // A typed size such as 13 is used without being added to the list.
    m_fontComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_textColorWell->setObjectName("m_textColorWell");
    m_backgroundColorWell->setObjectName("m_backgroundColorWell");
    auto* form = new QFormLayout;
    form->addRow(localizedText("Font:", "Properties"), m_fontNamePopup);
    form->addRow(localizedText("Size:", "Properties"), m_fontComboBox);
    form->addRow(localizedText("Text color:", "Properties"), m_textColorWell);
    form->addRow(localizedText("Background:", "Properties"), m_backgroundColorWell);
    auto* close = new QPushButton(QString::fromStdString(Localizer::localizeString("Close", "")), this);
    close->setObjectName("closeButton");
    close->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Runs before the connections below, so that showing the model's values cannot send commands
    // back to the project.
    refresh();
    connect(m_fontNamePopup, &QFontComboBox::currentFontChanged, this,
            [this](QFont const& font) { setFontName(font.family()); });
    connect(m_fontComboBox, &QComboBox::activated, this, [this] { commitSize(); });
    connect(m_textColorWell, &QPushButton::clicked, this, [this] { chooseColor(true); });
    connect(m_backgroundColorWell, &QPushButton::clicked, this, [this] { chooseColor(false); });
    connect(close, &QPushButton::clicked, this, [this] { closeCaptionSettingsSheet(); });
}

// Each blocker works until the method returns. Once the handlers are connected, setCurrentFont
// without one could reach setFontName and execute a command for a mere display update.
void CaptionSettingsController::refresh() {
    QSignalBlocker const fontBlock(m_fontNamePopup);
    m_fontNamePopup->setCurrentFont(QFont(fontName()));
    QSignalBlocker const sizeBlock(m_fontComboBox);
    m_fontComboBox->setEditText(QString::number(fontSize()));
    paintWell(m_textColorWell, textColor());
    paintWell(m_backgroundColorWell, backgroundColor());
}

QString CaptionSettingsController::fontName() const {
    return QString::fromStdString(m_project->timeline()->captionAttributes()->fontNameAttr()->value());
}

// Changes the model only; the popup, whose own signal leads here, is not updated.
void CaptionSettingsController::setFontName(QString const& name) {
    auto const attribute = m_project->timeline()->captionAttributes()->fontNameAttr();
    m_project->execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(attribute, name.toStdString()));
}

int CaptionSettingsController::fontSize() const {
    return m_project->timeline()->captionAttributes()->fontSizeAttr()->value();
}

void CaptionSettingsController::setFontSize(int size) {
    auto const attribute = m_project->timeline()->captionAttributes()->fontSizeAttr();
    m_project->execute(VtMediaLib::SetAttributeValueCmd<int>::create(attribute, size));
}

QColor CaptionSettingsController::colorWithVtMediaLibColor(VtMediaLib::Color const& color) {
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

// Converts to RGB first, since a QColor may hold HSV or another form. An invalid color becomes
// black with alpha 0.
VtMediaLib::Color CaptionSettingsController::colorToVtMediaLibColor(QColor const& color) {
    QColor const rgb = color.toRgb();
    if (!rgb.isValid())
        return VtMediaLib::Color(0, 0, 0, 0);
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest integer: 0.5 gives 127.5
    // + 0.5 = 128, and a component a little under 0.2 gives about 51.49, thus 51 and not 50.
    auto channel = [](float component) { return static_cast<int>(component * 255.0f + 0.5f); };
    return VtMediaLib::Color(channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()),
                             channel(rgb.alphaF()));
}

QColor CaptionSettingsController::textColor() const {
    return colorWithVtMediaLibColor(
        m_project->timeline()->captionAttributes()->foregroundColorAttr()->value());
}

void CaptionSettingsController::setTextColor(QColor const& color) {
    setColor(color, true);
}

QColor CaptionSettingsController::backgroundColor() const {
    return colorWithVtMediaLibColor(
        m_project->timeline()->captionAttributes()->backgroundColorAttr()->value());
}

void CaptionSettingsController::setBackgroundColor(QColor const& color) {
    setColor(color, false);
}

void CaptionSettingsController::setColor(QColor const& color, bool text) {
    auto const captions = m_project->timeline()->captionAttributes();
    auto const attribute = text ? captions->foregroundColorAttr() : captions->backgroundColorAttr();
    m_project->execute(VtMediaLib::SetAttributeValueCmd<VtMediaLib::Color>::create(
        attribute, colorToVtMediaLibColor(color)));
    // Paints from the model, read again after the command, so the button shows the stored value
    // and not the one passed in.
    paintWell(text ? m_textColorWell : m_backgroundColorWell, text ? textColor() : backgroundColor());
}

void CaptionSettingsController::chooseColor(bool text) {
    // getColor blocks until the dialog ends and returns an invalid color on cancel, in which case
    // no command is executed. The alpha option is needed because the stored colors carry an alpha
    // channel.
    QColor const chosen =
        QColorDialog::getColor(text ? textColor() : backgroundColor(), this, QString(),
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        setColor(chosen, text);
}

void CaptionSettingsController::commitSize() {
    bool ok = false;
    // Empty text makes ok false, while 0 converts and is caught by the size <= 0 test.
    int const size = m_fontComboBox->currentText().toInt(&ok);
    // An emptied field keeps the size the model has.
    if (!ok || size <= 0) {
        m_fontComboBox->setEditText(QString::number(fontSize()));
        return;
    }
    // The close button commits even if nothing was typed; without this comparison each such click
    // would execute a command that changes nothing.
    if (size != fontSize())
        setFontSize(size);
}

// The commit has to come before close(), after which a sheet made by displaySheetForProject is due
// for deletion.
void CaptionSettingsController::closeCaptionSettingsSheet() {
    commitSize();
    close();
}

} // namespace VtEditor
