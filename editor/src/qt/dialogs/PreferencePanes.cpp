/*
 * Builds the controls of the preference panes and ties them to the stored application defaults.
 * The bound controls are filled from their defaults before their change signals are connected, so
 * building a pane stores nothing by itself; later changes by the user are written back through
 * those signals. Number fields also carry their key and limits as dynamic properties. A refused
 * entry goes through handleControlWithString, which rewrites the field's text from those
 * properties, and the text is then read again and stored. The pane base class creates its view on
 * the first request and lets the derived buildView fill it.
 */
#include "editor/qt/dialogs/PreferencePanes.h"

#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/util/KryFormatters.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

// Returns a reference, so that what the bound controls write reaches the shared store and not a
// copy of it.
UserDefaults& preferencePaneDefaults() {
    return VeltranoZuPrefs::sharedPrefs().defaults();
}

// Dynamic properties let the static repair functions work from the field alone: the first names
// its default, the second its kind of formatter, "number" or "blacklist" in these panes.
char const* const keyPathProperty = "bindingKeyPath";
char const* const formatterProperty = "formatterKind";

// Records the binding without connecting anything. ImageDuration is kept as
// "values.ImageDuration", and boundKey takes the prefix off again.
void setBoundKey(QWidget* control, QString const& key) {
    control->setProperty(keyPathProperty, QString("values.") + key);
}

// A default keeps the type it was registered with: a number stays a number, a flag a flag.
QVariant storedLike(QString const& key, QVariant const& value) {
    // A key that was never registered gives an invalid variant here, and the value is then stored
    // with the type it came in.
    QVariant const registered = preferencePaneDefaults().registeredDefaults().value(key);
    if (registered.isValid() && registered.canConvert(registered.metaType())) {
        // The conversion runs on a copy because a failed QVariant::convert leaves the variant
        // cleared; the untouched value can still be returned below. For a default registered as a
        // bool, 1 becomes true.
        QVariant converted = value;
        if (converted.convert(registered.metaType()))
            return converted;
    }
    return value;
}

// The optional callback runs after the new state is stored, so it can read the default and find
// the new value. Any stored number other than 0 shows as checked.
void bindCheckBox(QCheckBox* box, QString const& key, std::function<void()> changed = {}) {
    setBoundKey(box, key);
    box->setChecked(preferencePaneDefaults().doubleValue(key) != 0);
    QObject::connect(box, &QCheckBox::toggled, box, [key, changed](bool on) {
        preferencePaneDefaults().setObject(key, storedLike(key, on ? 1 : 0));
        if (changed)
            changed();
    });
}

// Two radio buttons over one flag: the first stands for 0, the second for 1.
void bindFlagChoice(QRadioButton* off, QRadioButton* on, QString const& key) {
    setBoundKey(off, key);
    setBoundKey(on, key);
    // The button ids are the numbers that get stored. The group belongs to the buttons' parent and
    // is deleted with it.
    auto* group = new QButtonGroup(off->parent());
    group->addButton(off, 0);
    group->addButton(on, 1);
    (preferencePaneDefaults().doubleValue(key) > 0 ? on : off)->setChecked(true);
    // Switching the choice emits this signal twice, once for the button that goes off and once for
    // the one that goes on. Storing on the checked one alone keeps the old id from being written
    // back.
    QObject::connect(group, &QButtonGroup::idToggled, off, [key](int id, bool checked) {
        if (checked)
            preferencePaneDefaults().setObject(key, storedLike(key, id));
    });
}

// The box must have its items before this call, since an index without an item leaves nothing
// selected. A fractional default is cut towards zero: 1.9 selects item 1.
void bindComboIndex(QComboBox* box, QString const& key) {
    setBoundKey(box, key);
    box->setCurrentIndex(int(std::trunc(preferencePaneDefaults().doubleValue(key))));
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [key](int index) { preferencePaneDefaults().setObject(key, storedLike(key, index)); });
}

void bindTextField(QLineEdit* field, QString const& key) {
    setBoundKey(field, key);
    field->setText(preferencePaneDefaults().stringValue(key));
    // The signal comes with Return or the loss of focus, not with each key, and a validator on the
    // field can hold it back until the text is acceptable.
    QObject::connect(field, &QLineEdit::editingFinished, field,
                     [field, key] { preferencePaneDefaults().setObject(key, field->text()); });
}

// The user's locale for the number fields: its decimal point, but sizes and counts read without a
// thousands separator ("1920", not "1,920"); typed separators are still accepted.
QLocale fieldLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString numberText(double value, int decimals) {
    return fieldLocale().toString(value, 'f', decimals);
}

// The number at the start of the text, read in the user's locale, as a scanner reads it.
std::optional<double> scanDouble(QString const& text) {
    QLocale const locale = fieldLocale();
    // Escaped because a plain "." in the pattern would match any character, not just the decimal
    // point.
    QString const point = QRegularExpression::escape(locale.decimalPoint());
    // Anchored at the start, with whatever follows the number ignored: where the decimal point is
    // ".", "12.5 s" gives 12.5 and ".5" gives 0.5, while "abc" gives nothing.
    QRegularExpression const leading("^\\s*([+-]?(\\d+(" + point + "\\d*)?|" + point +
                                     "\\d+)([eE][+-]?\\d+)?)");
    QRegularExpressionMatch const match = leading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Text can fit the pattern and still be refused by the locale, for instance when its exponent
    // is far too large; that also counts as no number.
    bool ok = false;
    double const value = locale.toDouble(match.captured(1), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The layout has no parent yet and belongs to the form once it is added there. The closing stretch
// takes the spare width, so the widgets stay together at the leading edge.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout();
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

QLineEdit* numberField(QWidget& view, char const* name, QString const& key, NumberFieldFormatter formatter) {
    auto* field = new QLineEdit(&view);
    field->setObjectName(name);
    field->setMaximumWidth(80);
    TextFieldControlUtil::bindNumberField(field, key, formatter);
    return field;
}

} // namespace

// ----- repairing refused numbers ----------------------------------------------------------------------

QString TextFieldControlUtil::boundKey(QWidget const* control) {
    // "values.ImageDuration" splits into two parts and the second is the key. A key must therefore
    // hold no dot itself: "values.a.b" would give just "a". A null or unbound control gives an
    // empty string.
    QString const path = control ? control->property(keyPathProperty).toString() : QString();
    QStringList const parts = path.split('.');
    return parts.size() > 1 ? parts[1] : QString();
}

// Rebuilds the formatter that bindNumberField spread over the field's properties. A limit that was
// not set reads as an invalid variant and stays empty here, so it remains distinct from a limit of
// 0.
std::optional<NumberFieldFormatter> TextFieldControlUtil::numberFormatter(QLineEdit const* field) {
    if (!field || field->property(formatterProperty).toString() != "number")
        return std::nullopt;
    NumberFieldFormatter formatter;
    if (QVariant const minimum = field->property("formatterMinimum"); minimum.isValid())
        formatter.minimum = minimum.toDouble();
    if (QVariant const maximum = field->property("formatterMaximum"); maximum.isValid())
        formatter.maximum = maximum.toDouble();
    formatter.decimals = field->property("formatterDecimals").toInt();
    return formatter;
}

bool TextFieldControlUtil::handleControlWithString(QLineEdit* control, QString const& text) {
    // A missing formatter means the pane was wired wrongly, so it throws; a formatter of another
    // kind, such as the prefix field's "blacklist", is a normal case and returns false below.
    if (!control || !control->property(formatterProperty).isValid())
        throw std::logic_error("Nil formatter, impossible?");
    std::optional<NumberFieldFormatter> const formatter = numberFormatter(control);
    if (!formatter)
        return false;
    // With limits of 1 and 60, "75" shows 60 and "0" shows 1. "30 min" scans as 30, which is
    // beyond neither limit, so it falls through to the stored value just as "abc" does.
    std::optional<double> const value = scanDouble(text);
    double const maximum = formatter->maximum.value_or(0);
    double const minimum = formatter->minimum.value_or(0);
    if (value && *value > maximum)
        control->setText(numberText(maximum, formatter->decimals));
    else if (value && *value < minimum)
        control->setText(numberText(minimum, formatter->decimals));
    else
        updateControlWithPreviousBoundValue(control);
    return true;
}

// The control must not be null; it is used here without a check. The default is read afresh, so
// the field returns to what is stored now, not to the text it showed when the pane was built.
void TextFieldControlUtil::updateControlWithPreviousBoundValue(QLineEdit* control) {
    QApplication::beep();
    QString const keyPath = control->property(keyPathProperty).toString();
    QString const key = boundKey(control);
    VtLog::info("control's binding dictionary = {value = ", keyPath.toStdString(), "}");
    VtLog::info("keyName = ", keyPath.toStdString());
    VtLog::info("keyNameWithoutValue = ", key.toStdString());
    std::optional<NumberFieldFormatter> const formatter = numberFormatter(control);
    control->setText(
        numberText(preferencePaneDefaults().doubleValue(key), formatter ? formatter->decimals : 0));
}

void TextFieldControlUtil::bindNumberField(QLineEdit* field, QString const& key,
                                           NumberFieldFormatter formatter) {
    // The key and the limits go onto the field as properties because the repair functions receive
    // the field and its text, not the formatter captured below.
    setBoundKey(field, key);
    field->setProperty(formatterProperty, "number");
    if (formatter.minimum)
        field->setProperty("formatterMinimum", *formatter.minimum);
    if (formatter.maximum)
        field->setProperty("formatterMaximum", *formatter.maximum);
    field->setProperty("formatterDecimals", formatter.decimals);
    field->setText(numberText(preferencePaneDefaults().doubleValue(key), formatter.decimals));
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, key, formatter] {
        QString const typed = field->text();
        bool whole = false;
        // The whole text must be a number here, unlike in scanDouble, so trailing words send the
        // entry to the repair even when the number before them is within the limits.
        double const value = fieldLocale().toDouble(typed.trimmed(), &whole);
        bool const within = whole && (!formatter.minimum || value >= *formatter.minimum) &&
                            (!formatter.maximum || value <= *formatter.maximum);
        if (!within)
            handleControlWithString(field, typed);
        // The field accepts what it shows now, repaired or not.
        double const shown = fieldLocale().toDouble(field->text().trimmed(), &whole);
        // With limits of 1 and 60, a typed 75 has become "60" by now, and 60 is stored. If the
        // text still does not read as a number, the default is left alone.
        if (whole)
            preferencePaneDefaults().setObject(key, storedLike(key, shown));
    });
}

// ----- the panes --------------------------------------------------------------------------------------

ApplicationPreferencePane::ApplicationPreferencePane(char const* name, char const* iconName,
                                                     char const* toolTip, char const* viewName)
    : m_name(name), m_iconName(iconName), m_toolTip(toolTip), m_viewName(viewName) {}

// Defined here because deleting the view through unique_ptr needs the complete QWidget type, which
// the panes' header itself just forward declares.
ApplicationPreferencePane::~ApplicationPreferencePane() = default;

QWidget* ApplicationPreferencePane::paneView() {
    // The view cannot be built in the constructor: buildView is pure virtual there, and the
    // derived part does not exist yet. Later calls return the same widget, which the pane
    // continues to own.
    if (!m_prefsView) {
        m_prefsView = std::make_unique<QWidget>();
        m_prefsView->setObjectName(m_viewName);
        buildView(*m_prefsView);
    }
    return m_prefsView.get();
}

QString ApplicationPreferencePane::paneName() const {
    return localizedText(m_name, "Preferences");
}

QIcon ApplicationPreferencePane::paneIcon() const {
    QString const file = QString::fromStdString(
        (VtBase::platform::resourcesDirectory() / "images" / (std::string(m_iconName) + ".png")).string());
    QIcon icon(file);
    // An icon made from a file name does not count as null even when the file is missing, so the
    // test is whether it offers any size. Without one, a standard icon of the style is used.
    if (icon.availableSizes().isEmpty())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    return icon;
}

QString ApplicationPreferencePane::paneToolTip() const {
    return localizedText(m_toolTip, "Preferences");
}

GeneralPrefController::GeneralPrefController()
    : ApplicationPreferencePane("General", "General_Prefs",
                                "Change what opens on application startup, and autosave interval.",
                                "GeneralPref") {}

void GeneralPrefController::buildView(QWidget& view) {
    auto* form = new QFormLayout(&view);
    auto* startup = new QComboBox(&view);
    startup->setObjectName("OnStartupOpenIndex");
    // The items' places are the stored numbers.
    startup->addItems({localizedText("Show the recorder", "Preferences"),
                       localizedText("Open a new project", "Preferences"),
                       localizedText("Open the last project", "Preferences")});
    // Bound after the items are added, since the stored index needs an item to select.
    bindComboIndex(startup, "OnStartupOpenIndex");
    form->addRow(localizedText("On startup:", "Preferences"), startup);
    auto* autoSave = new QCheckBox(localizedText("Autosave every", "Preferences"), &view);
    autoSave->setObjectName("AutoSaveFlag");
    bindCheckBox(autoSave, "AutoSaveFlag");
    // Whole minutes from 1 to 60. The field is bound separately from the check box, so its number
    // is kept while autosave is off.
    QLineEdit* minutes = numberField(view, "AutoSaveMinutes", "AutoSaveMinutes", {1.0, 60.0, 0});
    form->addRow(row({autoSave, minutes, new QLabel(localizedText("minutes", "Preferences"), &view)}));
    // The swatches every panel offers: here a click opens the colour panel and stores its colour.
    m_colorGrid = new ColorSwatchGrid(&view);
    m_colorGrid->setObjectName("ColorSwatchesFlag");
    m_colorGrid->awakeFromNib();
    m_colorGrid->setDisableColorPanel(false);
    form->addRow(localizedText("Color swatches:", "Preferences"), m_colorGrid);
    // Comes last because the size hint depends on the rows added above. The given size is a lower
    // bound for each direction: a hint of 380 by 200 gives a fixed 420 by 200.
    view.setFixedSize(view.sizeHint().expandedTo(QSize(420, 120)));
}

RecordingsPrefController::RecordingsPrefController(std::function<void()> chooseRecordingsPath,
                                                   std::function<void()> updateStatusMenuState)
    : ApplicationPreferencePane("Recording", "Recordings_Prefs",
                                "Change recording frame rate, name prefix and where to save new recordings.",
                                "RecordingPref"),
      m_chooseRecordingsPath(std::move(chooseRecordingsPath)),
      m_updateStatusMenuState(std::move(updateStatusMenuState)) {}

void RecordingsPrefController::buildView(QWidget& view) {
    auto* form = new QFormLayout(&view);
    m_frameRatePopUp = new QComboBox(&view);
    m_frameRatePopUp->setObjectName("frameRatePopUp");
    // Each item carries its rate as data, so the rate itself is stored and not its place in the
    // list. That is why this box does not use bindComboIndex.
    for (int rate : {5, 10, 15, 20, 24, 25, 30})
        m_frameRatePopUp->addItem(QString::number(rate), rate);
    // Selects 30 as the fallback, which stays when initializeFrameRatePopup finds no item for the
    // stored rate.
    m_frameRatePopUp->setCurrentIndex(m_frameRatePopUp->findData(30));
    setBoundKey(m_frameRatePopUp, "RecordingFrameRate");
    form->addRow(localizedText("Frame rate:", "Preferences"), m_frameRatePopUp);

    auto* prefixFlag = new QCheckBox(localizedText("Name recordings with the prefix", "Preferences"), &view);
    prefixFlag->setObjectName("CustomRecordingPrefixFlag");
    bindCheckBox(prefixFlag, "CustomRecordingPrefixFlag");
    m_recordingNamePrefix = new QLineEdit(&view);
    m_recordingNamePrefix->setObjectName("recordingNamePrefix");
    // The formatter refuses backslash, slash and colon in the prefix and is given a limit of 20
    // characters. The validator is a child of the line edit and goes with it.
    auto formatter = std::make_shared<BlackListFormatter>();
    formatter->setIllegalCharsWithString("\\/:");
    formatter->setCharLimit(20);
    m_recordingNamePrefix->setValidator(new FormatterValidator(formatter, m_recordingNamePrefix));
    // Marks the field as having a formatter that is not a number formatter, so
    // handleControlWithString returns false for it instead of throwing.
    m_recordingNamePrefix->setProperty(formatterProperty, "blacklist");
    bindTextField(m_recordingNamePrefix, "CustomRecordingPrefix");
    form->addRow(row({prefixFlag, m_recordingNamePrefix}));

    auto* folder = new QLabel(preferencePaneDefaults().stringValue("RecordingsPath"), &view);
    folder->setObjectName("RecordingsPath");
    // Without this the label would guess the format, and a folder name that looks like markup
    // could be shown as rich text.
    folder->setTextFormat(Qt::PlainText);
    // The observer may still be called after the view is gone. The QPointer turns null when the
    // label is deleted, which makes such a call do nothing.
    preferencePaneDefaults().addObserver("RecordingsPath", [shown = QPointer<QLabel>(folder)] {
        if (shown)
            shown->setText(preferencePaneDefaults().stringValue("RecordingsPath"));
    });
    auto* choose = new QPushButton(localizedText("Choose...", "Preferences"), &view);
    choose->setObjectName("setRecordingsPath");
    choose->setEnabled(bool(m_chooseRecordingsPath));
    // The click does not touch the label; when the callback changes RecordingsPath, the observer
    // above brings the new folder into view.
    QObject::connect(choose, &QPushButton::clicked, &view, [this] {
        if (m_chooseRecordingsPath)
            m_chooseRecordingsPath();
    });
    form->addRow(localizedText("Save recordings in:", "Preferences"), row({folder, choose}));

    auto* menuIcon =
        new QCheckBox(localizedText("Show the recording menu in the system tray", "Preferences"), &view);
    menuIcon->setObjectName("ShowMenuBarIcon");
    // The flag is stored before menuStatusChanged runs, so a refresh of the menu can already read
    // the new state.
    bindCheckBox(menuIcon, "ShowMenuBarIcon", [this] { menuStatusChanged(); });
    form->addRow(menuIcon);

    // Must come before the connection below; otherwise selecting the stored rate would run
    // frameRateChanged and write the default while the pane is being built.
    initializeFrameRatePopup();
    QObject::connect(m_frameRatePopUp, &QComboBox::currentIndexChanged, &view,
                     [this] { frameRateChanged(); });
    view.setFixedSize(view.sizeHint().expandedTo(QSize(480, 160)));
}

void RecordingsPrefController::initializeFrameRatePopup() {
    // findData returns -1 for a rate that is not in the list, such as 29.
    int const found = m_frameRatePopUp->findData(VeltranoZuPrefs::sharedPrefs().recordingFrameRate());
    if (found >= 0)
        m_frameRatePopUp->setCurrentIndex(found);
}

void RecordingsPrefController::frameRateChanged() {
    // Written directly as an int, without storedLike, since the item data is already the integer
    // rate.
    preferencePaneDefaults().setObject("RecordingFrameRate", m_frameRatePopUp->currentData().toInt());
}

void RecordingsPrefController::menuStatusChanged() {
    if (m_updateStatusMenuState)
        m_updateStatusMenuState();
}

TimelinePrefController::TimelinePrefController()
    : ApplicationPreferencePane(
          "Timeline", "Timeline",
          "Change default duration for images, text, shapes, transitions and animations.", "TimelinePref") {}

void TimelinePrefController::buildView(QWidget& view) {
    auto* form = new QFormLayout(&view);
    // The four durations share these limits and two decimals. Typing 0 stores 0.1, and typing 900
    // stores 600.
    NumberFieldFormatter const seconds{0.1, 600.0, 2};
    // The first string of a pair is both the field's object name and its default's key; the second
    // is the label, translated when the row is made.
    for (auto const& [key, label] :
         {std::pair{"ImageDuration", "Images:"}, std::pair{"CalloutDuration", "Text and shapes:"},
          std::pair{"TransitionDuration", "Transitions:"}, std::pair{"ActionDuration", "Animations:"}})
        form->addRow(localizedText(label, "Preferences"),
                     row({numberField(view, key, key, seconds),
                          new QLabel(localizedText("seconds", "Preferences"), &view)}));
    view.setFixedSize(view.sizeHint().expandedTo(QSize(360, 150)));
}

CanvasPrefController::CanvasPrefController()
    : ApplicationPreferencePane("Canvas", "Canvas", "Change the default canvas size for new projects.",
                                "CanvasPref") {}

void CanvasPrefController::buildView(QWidget& view) {
    auto* layout = new QVBoxLayout(&view);
    // Shared by the width and height fields of both groups: a typed 10 becomes 16 and 10000
    // becomes 8192.
    NumberFieldFormatter const pixels{16.0, 8192.0, 0};

    auto* screen = new QGroupBox(localizedText("Full screen recordings", "Preferences"), &view);
    auto* screenForm = new QFormLayout(screen);
    auto* percentOfScreen =
        new QRadioButton(localizedText("Percentage of the screen:", "Preferences"), screen);
    percentOfScreen->setObjectName("CanvasPercentFlagOff");
    auto* percent = new QComboBox(screen);
    percent->setObjectName("CanvasPercent");
    // Editable, so that percentages other than the listed ones can be typed and shown.
    percent->setEditable(true);
    for (int i = 0; i < CanvasScaleByPercentagePrefDataSource::numberOfItemsInComboBox(); ++i)
        percent->addItem(
            QString::number(CanvasScaleByPercentagePrefDataSource::objectValueForItemAtIndex(i)));
    setBoundKey(percent, "CanvasPercent");
    // Set as text, not as an index: a stored 60 has no item but still appears in the edit line.
    percent->setCurrentText(QString::number(preferencePaneDefaults().doubleValue("CanvasPercent")));
    // Runs as the text changes, not at the end of editing, so typing 60 may store 6 on the way.
    // Text that is no number, or a number outside the range above 0 up to 100, leaves the last
    // stored value in place.
    QObject::connect(percent, &QComboBox::currentTextChanged, percent, [](QString const& typed) {
        bool ok = false;
        double const value = typed.toDouble(&ok);
        if (ok && value > 0 && value <= 100)
            preferencePaneDefaults().setObject("CanvasPercent", storedLike("CanvasPercent", value));
    });
    auto* fixedScreen = new QRadioButton(localizedText("Fixed size:", "Preferences"), screen);
    fixedScreen->setObjectName("CanvasPercentFlagOn");
    // Mind the direction of this flag: 0 stands for the percentage and 1 for the fixed size.
    bindFlagChoice(percentOfScreen, fixedScreen, "CanvasPercentFlag");
    screenForm->addRow(percentOfScreen, row({percent, new QLabel("%", screen)}));
    screenForm->addRow(
        fixedScreen, row({numberField(*screen, "CanvasWidth", "CanvasWidth", pixels), new QLabel("x", screen),
                          numberField(*screen, "CanvasHeight", "CanvasHeight", pixels)}));
    layout->addWidget(screen);

    auto* region = new QGroupBox(localizedText("Region recordings", "Preferences"), &view);
    auto* regionForm = new QFormLayout(region);
    auto* sizeOfRegion = new QRadioButton(localizedText("Size of the region", "Preferences"), region);
    sizeOfRegion->setObjectName("CanvasRegionFlagOff");
    auto* fixedRegion = new QRadioButton(localizedText("Fixed size:", "Preferences"), region);
    fixedRegion->setObjectName("CanvasRegionFlagOn");
    // Here 0 follows the size of the recorded region and 1 uses the fixed size. Both number fields
    // keep their values whichever button is chosen.
    bindFlagChoice(sizeOfRegion, fixedRegion, "CanvasRegionFlag");
    regionForm->addRow(sizeOfRegion);
    regionForm->addRow(
        fixedRegion,
        row({numberField(*region, "CanvasRegionWidth", "CanvasRegionWidth", pixels), new QLabel("x", region),
             numberField(*region, "CanvasRegionHeight", "CanvasRegionHeight", pixels)}));
    layout->addWidget(region);
    view.setFixedSize(view.sizeHint().expandedTo(QSize(420, 220)));
}

} // namespace VtEditor
