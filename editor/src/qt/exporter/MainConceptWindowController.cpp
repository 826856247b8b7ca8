/*
 * Shows the MP4 options in a modal dialog and converts between its controls and the nested
 * settings dictionary. runModalWithSettings fills the controls through loadSettings, centres the
 * dialog and returns the response code; the caller then reads settings(), which computes the size
 * and scale method from the controls. The texts of the lists double as values, so the code
 * compares and parses them. Typed custom sizes live in two integers apart from their fields, and
 * okClicked brings them up to date before the dialog ends.
 */
#include "editor/qt/exporter/MainConceptWindowController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/LocalizedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace VtEditor {

namespace {

// A missing group gives an empty map, whose values then read as 0 or false instead of failing.
QVariantMap group(QVariantMap const& settings, char const* name) {
    return settings.value(name).toMap();
}

} // namespace

QStringList const& MainConceptWindowController::frameRateStrings() {
    // Apart from "Automatic", each entry must be a plain number, because frameRate() converts the
    // text and loadSettings looks a stored rate up by it.
    static QStringList const strings = {"Automatic", "1", "2", "3", "5", "6", "10", "15", "30"};
    return strings;
}

QStringList const& MainConceptWindowController::imageSizeStrings() {
    // Entries with two numbers are parsed by sizeFromString, "-" becomes a separator, and
    // "Current" and "Custom" are compared by text. Renaming or translating an entry here would
    // break those comparisons.
    static QStringList const strings = {"Current",
                                        "-",
                                        "160 x 120",
                                        "176 x 144 QCIF",
                                        "320 x 240 QVGA",
                                        "352 x 288 CIF",
                                        "640 x 480 VGA",
                                        "768 x 576 SD",
                                        "1280 x 720 HD",
                                        "1920 x 1080 HD",
                                        "-",
                                        "Custom"};
    return strings;
}

QStringList const& MainConceptWindowController::preserveAspectRatioStrings() {
    // The order matters: updateAspectRatioPopupButton selects by position, while scaleMethod and
    // fitWithinSize compare the texts.
    static QStringList const strings = {"letterbox", "crop", "fit within size"};
    return strings;
}

MainConceptWindowController::MainConceptWindowController(QString const& nibName, QSizeF projectDimensions,
                                                         QWidget* parent)
    : QDialog(parent), m_projectDimensions(projectDimensions), m_quality(new QSlider(Qt::Horizontal, this)),
      m_frameRate(new QComboBox(this)), m_keyFrameRate(new QSpinBox(this)),
      m_encodeAudio(new QCheckBox(this)), m_imageSize(new QComboBox(this)),
      m_customWidth(new QLineEdit(this)), m_customHeight(new QLineEdit(this)),
      m_preserveAspectRatio(new QCheckBox(this)), m_aspectRatio(new QComboBox(this)) {
    setObjectName(nibName);
    setWindowTitle(localizedText("MP4 Settings", "Exporter"));
    setModal(true);
    m_quality->setRange(0, 100);
    m_quality->setObjectName("quality");
    m_frameRate->addItems(frameRateStrings());
    m_frameRate->setObjectName("frameRate");
    m_keyFrameRate->setRange(0, 1000);
    m_keyFrameRate->setObjectName("keyFrameRate");
    m_encodeAudio->setText(localizedText("Encode audio", "Exporter"));
    m_encodeAudio->setObjectName("encodeAudio");
    for (QString const& size : imageSizeStrings()) {
        // A separator takes up an index in the box as well, so entries are selected through
        // findText and not by counting sizes.
        if (size == "-")
            m_imageSize->insertSeparator(m_imageSize->count());
        else
            m_imageSize->addItem(size);
    }
    m_imageSize->setObjectName("imageSize");
    for (QLineEdit* field : {m_customWidth, m_customHeight})
        field->setValidator(new QIntValidator(0, 16384, field));
    m_customWidth->setObjectName("customWidth");
    m_customHeight->setObjectName("customHeight");
    m_preserveAspectRatio->setText(localizedText("Preserve aspect ratio using:", "Exporter"));
    m_preserveAspectRatio->setObjectName("preserveAspectRatio");
    m_aspectRatio->addItems(preserveAspectRatioStrings());
    m_aspectRatio->setObjectName("preserveAspectRatioPopUp");

    auto* form = new QFormLayout;
    form->addRow(localizedText("Quality:", "Exporter"), m_quality);
    form->addRow(localizedText("Frame rate:", "Exporter"), m_frameRate);
    form->addRow(localizedText("Key frame every:", "Exporter"), m_keyFrameRate);
    form->addRow(QString(), m_encodeAudio);
    form->addRow(localizedText("Size:", "Exporter"), m_imageSize);
    form->addRow(localizedText("Width:", "Exporter"), m_customWidth);
    form->addRow(localizedText("Height:", "Exporter"), m_customHeight);
    form->addRow(m_preserveAspectRatio, m_aspectRatio);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QString::fromStdString(Localizer::localizeString("OK", "")),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QString::fromStdString(Localizer::localizeString("Cancel", "")),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Both buttons go to the dialog's own handlers, so that exec() returns the response codes
    // callers compare with.
    connect(ok, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(m_imageSize, &QComboBox::currentIndexChanged, this, [this] { updateControls(); });
    connect(m_preserveAspectRatio, &QCheckBox::toggled, this, [this] { updateControls(); });
    // The integers follow a field when its editing ends, not at each key, so a half-typed number
    // does not reach dimensions().
    connect(m_customWidth, &QLineEdit::editingFinished, this,
            [this] { m_customWidthValue = m_customWidth->text().toInt(); });
    connect(m_customHeight, &QLineEdit::editingFinished, this,
            [this] { m_customHeightValue = m_customHeight->text().toInt(); });
    // The signals fire on changes only, so the first state has to be applied by hand.
    updateControls();
}

void MainConceptWindowController::updateControls() {
    bool const custom = customImageSizeSelected();
    m_customWidth->setVisible(custom);
    m_customHeight->setVisible(custom);
    // The form made the labels of these rows and no member holds them. They are looked up by
    // field, since hiding a field alone would leave "Width:" and "Height:" standing.
    if (auto* form = findChild<QFormLayout*>()) {
        for (QLineEdit* field : {m_customWidth, m_customHeight})
            if (QWidget* label = form->labelForField(field))
                label->setVisible(custom);
    }
    m_aspectRatio->setEnabled(m_preserveAspectRatio->isChecked());
}

// --- values

QString MainConceptWindowController::frameRateString() const {
    return m_frameRate->currentText();
}
int MainConceptWindowController::frameRate() const {
    // Zero stands for "Automatic" in the stored settings; stringFromFrameRate is the reverse and
    // must use the same word.
    return frameRateString() == "Automatic" ? 0 : frameRateString().toInt();
}
QString MainConceptWindowController::stringFromFrameRate(int rate) {
    return rate == 0 ? QString("Automatic") : QString::number(rate);
}
int MainConceptWindowController::keyFrameRate() const {
    return m_keyFrameRate->value();
}
int MainConceptWindowController::quality() const {
    return m_quality->value();
}
bool MainConceptWindowController::encodeAudio() const {
    return m_encodeAudio->isChecked();
}
QString MainConceptWindowController::imageSizeString() const {
    return m_imageSize->currentText();
}
QString MainConceptWindowController::preserveAspectRatioString() const {
    return m_aspectRatio->currentText();
}
bool MainConceptWindowController::preserveAspectRatio() const {
    return m_preserveAspectRatio->isChecked();
}
int MainConceptWindowController::customWidth() const {
    // This is the last committed number and may differ from the text in the field until endEditing
    // has run.
    return m_customWidthValue;
}
int MainConceptWindowController::customHeight() const {
    return m_customHeightValue;
}

// Reads the first two runs of digits and ignores the other text: "176 x 144 QCIF" gives 176 and
// 144. A text with fewer than two numbers, such as "Current", "Custom" or "-", gives no size.
std::optional<QSize> MainConceptWindowController::sizeFromString(QString const& text) {
    int numbers[2] = {0, 0};
    int found = 0;
    int i = 0;
    while (found < 2) {
        while (i < text.size() && !text[i].isDigit())
            ++i;
        if (i >= text.size())
            return std::nullopt;
        long long value = 0;
        // The bound stops a long run of digits before it overflows: the last digit is added to a
        // value below 1000000, so the result is at most 9999999 and fits an int.
        while (i < text.size() && text[i].isDigit() && value < 1000000)
            value = value * 10 + text[i++].digitValue();
        numbers[found++] = static_cast<int>(value);
    }
    return QSize(numbers[0], numbers[1]);
}

bool MainConceptWindowController::currentImageSizeSelected() const {
    return imageSizeString() == "Current";
}
bool MainConceptWindowController::customImageSizeSelected() const {
    return imageSizeString() == "Custom";
}
bool MainConceptWindowController::fitWithinSize() const {
    return preserveAspectRatioString() == "fit within size";
}

QSizeF MainConceptWindowController::calcFitWithinSizeDimensions(QSizeF chosen) const {
    double const w = m_projectDimensions.width();
    double const h = m_projectDimensions.height();
    // Without a real project size there are no proportions to keep, and the divisions below would
    // be by zero.
    if (w <= 0 || h <= 0)
        return chosen;
    // The smaller ratio keeps both sides inside the chosen size. A 1920 x 1080 project in 640 x
    // 480 has ratios 0.44 and 0.33, giving 640 x 360. A small project is enlarged: 640 x 360 in
    // 1280 x 720 gives a factor of 2.
    double const factor = std::min(chosen.height() / h, chosen.width() / w);
    return QSizeF(w * factor, h * factor);
}

QSizeF MainConceptWindowController::dimensions() const {
    QSizeF size;
    if (currentImageSizeSelected())
        size = m_projectDimensions;
    else if (customImageSizeSelected())
        size = QSizeF(customWidth(), customHeight());
    else if (std::optional<QSize> const chosen = sizeFromString(imageSizeString()))
        size = QSizeF(*chosen);
    // Fitting applies to whichever size was picked. For "Current" the factor is 1 and nothing
    // changes; a custom 0 x 0 stays 0 x 0, which exporterSettings replaces with the project's
    // size.
    if (preserveAspectRatio() && fitWithinSize())
        size = calcFitWithinSizeDimensions(size);
    return size;
}

int MainConceptWindowController::scaleMethod() const {
    if (!preserveAspectRatio())
        return 0;
    QString const choice = preserveAspectRatioString();
    // "fit within size" gives 0, the same as an unchecked box, because dimensions() has already
    // put the project's proportions into the size.
    return choice == "letterbox" ? 1 : choice == "crop" ? 2 : 0;
}

void MainConceptWindowController::selectImageSize(QString const& size) {
    // A text that is not in the list leaves the present choice alone.
    int const index = m_imageSize->findText(size);
    if (index >= 0)
        m_imageSize->setCurrentIndex(index);
}

void MainConceptWindowController::updateImageDimensionsPopupButtonWithSize(QSize size,
                                                                           QVariantMap const& uiSettings) {
    // This flag comes before the numbers, as a project's own size may equal a listed one: a stored
    // 1280 x 720 alone could not tell "Current" from "1280 x 720 HD".
    if (uiSettings.value("currentImageSizeSelected").toBool()) {
        selectImageSize("Current");
        return;
    }
    // "Custom" is the fallback and stays if the loop finds no entry of this size. A stored 1280 x
    // 720 moves on to "1280 x 720 HD", while 640 x 360 stays on "Custom".
    selectImageSize("Custom");
    m_customWidthValue = uiSettings.value("customWidth").toInt();
    m_customHeightValue = uiSettings.value("customHeight").toInt();
    bool matched = false;
    for (QString const& candidate : imageSizeStrings()) {
        std::optional<QSize> const candidateSize = sizeFromString(candidate);
        if (candidateSize && *candidateSize == size) {
            selectImageSize(candidate);
            matched = true;
            break;
        }
    }
    // With no custom pair stored, the unmatched size itself fills the fields, so the dialog still
    // shows what is in effect.
    if (!matched && m_customWidthValue == 0 && m_customHeightValue == 0) {
        m_customWidthValue = size.width();
        m_customHeightValue = size.height();
    }
    m_customWidth->setText(QString::number(m_customWidthValue));
    m_customHeight->setText(QString::number(m_customHeightValue));
}

void MainConceptWindowController::updateAspectRatioPopupButton(int scaleMethod) {
    // Reverse of scaleMethod(), by position in preserveAspectRatioStrings: 0 selects "fit within
    // size", 1 "letterbox" and 2 "crop". Since 0 is also stored for an unchecked box, the check
    // mark is restored separately from "UISettings". Other values leave the choice alone.
    int const index = scaleMethod == 0 ? 2 : scaleMethod == 1 ? 0 : scaleMethod == 2 ? 1 : -1;
    if (index >= 0)
        m_aspectRatio->setCurrentIndex(index);
}

void MainConceptWindowController::loadSettings(QVariantMap const& settings) {
    QVariantMap const encoder = group(settings, "MCExporterSettings");
    QVariantMap const common = group(settings, "CommonSettings");
    QVariantMap const ui = group(settings, "UISettings");
    m_quality->setValue(encoder.value("quality").toInt());
    m_keyFrameRate->setValue(encoder.value("keyFrameRate").toInt());
    int const rateIndex = m_frameRate->findText(stringFromFrameRate(encoder.value("frameRate").toInt()));
    // findText answers -1 for a rate not in the list, such as 24; the maximum turns that into
    // index 0, "Automatic".
    m_frameRate->setCurrentIndex(std::max(rateIndex, 0));
    m_encodeAudio->setChecked(encoder.value("encodeAudio").toBool());
    updateImageDimensionsPopupButtonWithSize(
        QSize(common.value("width").toInt(), common.value("height").toInt()), ui);
    updateAspectRatioPopupButton(common.value("scaleMethod").toInt());
    m_preserveAspectRatio->setChecked(ui.value("preserveAspectRatioChecked").toBool());
    // Setting a control to the value it already has emits no change signal, so the visible and
    // enabled states are brought up to date here.
    updateControls();
}

int MainConceptWindowController::runModalWithSettings(QVariantMap const& settings) {
    loadSettings(settings);
    // Loading may have shown or hidden the custom size rows, so the size is settled before it is
    // used for centring.
    adjustSize();
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return exec();
}

QVariantMap MainConceptWindowController::settings() const {
    QSizeF const size = dimensions();
    // Profile, level, bit rate mode and bit rate have no control here. loadSettings does not read
    // them either, so accepting the dialog replaces stored values with these constants.
    QVariantMap encoder{{"profile", 0},
                        {"levelID", 31},
                        {"bitRateMode", 3},
                        {"bitRate", 1000},
                        {"quality", quality()},
                        {"frameRate", frameRate()},
                        {"keyFrameRate", keyFrameRate()},
                        {"encodeAudio", encodeAudio()}};
    // The casts drop the fraction a fit can leave: a 1000 x 333 project fitted in 640 x 480 has
    // factor 0.64 and height 213.12, stored as 213.
    QVariantMap common{{"width", static_cast<int>(size.width())},
                       {"height", static_cast<int>(size.height())},
                       {"scaleMethod", scaleMethod()}};
    // These values let loadSettings restore the choices that width, height and scale method alone
    // cannot tell apart.
    QVariantMap ui{{"currentImageSizeSelected", currentImageSizeSelected()},
                   {"preserveAspectRatioChecked", preserveAspectRatio()},
                   {"customWidth", customWidth()},
                   {"customHeight", customHeight()}};
    return QVariantMap{{"MCExporterSettings", encoder}, {"CommonSettings", common}, {"UISettings", ui}};
}

bool MainConceptWindowController::endEditing() {
    // A number typed but not yet committed counts, as leaving the field would commit it.
    QWidget* const focused = focusWidget();
    if (focused)
        focused->clearFocus();
    // The text is compared as well, because a field whose content the validator does not accept,
    // such as an empty one, may lose the focus without editingFinished. An empty field counts as
    // 0.
    if (m_customWidth->text().toInt() != m_customWidthValue)
        m_customWidthValue = m_customWidth->text().toInt();
    if (m_customHeight->text().toInt() != m_customHeightValue)
        m_customHeightValue = m_customHeight->text().toInt();
    if (focused)
        focused->setFocus();
    return true;
}

void MainConceptWindowController::okClicked() {
    // Has to come first: the caller reads settings() once the dialog has ended, and that uses the
    // committed numbers.
    endEditing();
    // The quality is also kept as a preference of its own, apart from the dictionary the caller
    // stores.
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(quality());
    done(kStopResponse);
    hide();
}

void MainConceptWindowController::cancelClicked() {
    // Nothing is committed or written to the preferences on this path; the caller tells it from OK
    // by the response code.
    done(kAbortResponse);
}

} // namespace VtEditor
