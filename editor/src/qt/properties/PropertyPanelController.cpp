/*
 * Builds and runs the common part of an inspector panel: rows of bound controls on one lazily made
 * grid, the status text and the theme. Activation connects the relay and the registered properties
 * to the controller and then refreshes; deactivation disconnects them and puts the old geometry
 * back. A refresh compares the controller's keyframe mode with the cached one, switches the theme
 * on a change and runs the status followers. Reset buttons follow their properties' values, and
 * canBeReset reads its answer off the buttons.
 */
#include "editor/qt/properties/PropertyPanelController.h"

#include "editor/core/mediafilters/CalloutType.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/panels/BandedPropertyView.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/PropertiesTheme.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"
#include "medialib/timeline/Callout.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>

namespace VtEditor {

namespace {

QString propertiesText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

} // namespace

PropertyPanelController::PropertyPanelController(std::shared_ptr<AbstractPropertiesController> controller,
                                                 QString const& nibName)
    : m_propertiesModelController(std::move(controller)), m_name(nibName) {
    setObjectName(nibName);
    setAccessibleName(nibName);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    m_relay = PropertyMessageRelay::newPropertyMessageRelay(m_propertiesModelController, this);
    // Cached before updateTheme, which reads this field and not the controller.
    m_lastChangeAllKeyframesState = m_propertiesModelController->changeAllKeyframesState();
    updateTheme();
    PropertiesTheme::useThemeKey(this, PropertiesTheme::labelKey);
}

PropertyPanelController::~PropertyPanelController() {
    // The panel owns its properties; they leave it while it is still whole.
    for (auto it = m_propertiesArray.rbegin(); it != m_propertiesArray.rend(); ++it)
        delete *it;
    m_propertiesArray.clear();
    // The relay calls back into this object here. Inside the destructor the call stops at this
    // class, so overrides in derived panels no longer run.
    m_relay->deactivate(m_propertiesModelController);
    m_relay.reset();
    m_properties.removeAll(m_propertiesModelController);
}

void PropertyPanelController::activatePanel() {
    m_originalFrame = geometry();
    m_activePanel = true;
    m_relay->activate(m_propertiesModelController);
    m_properties.tellProperties_Activate(m_propertiesModelController);
    adjustUserInterfaceToPlayheadPropertyMessage({});
}

// Needs an earlier activatePanel: until then the stored frame is a null rectangle.
void PropertyPanelController::deactivatePanel() {
    setGeometry(m_originalFrame);
    m_activePanel = false;
    m_relay->deactivate(m_propertiesModelController);
    m_properties.tellProperties_Deactivate(m_propertiesModelController);
}

void PropertyPanelController::setUseCount(int count) {
    if (count == m_useCount)
        return;
    m_useCount = count;
    formatStatusMessage();
}

void PropertyPanelController::setSelectionStatus(QString const& status) {
    m_selectionStatus = status;
    // A follower must not register another one from inside the call, since growing the vector
    // would invalidate this loop. Followers run even when the text is unchanged.
    for (auto const& follower : m_statusFollowers)
        follower();
}

// The count includes the named clip, so "Callout" with 3 gives "Callout and 2 others" in English,
// and a count of 0 gives an empty string whatever the name.
QString PropertyPanelController::statusForSelection(std::string const& name, int count) {
    QString const base = name.empty() ? propertiesText("Unknown") : QString::fromStdString(name);
    if (count <= 0)
        return QString();
    if (count == 1)
        return base;
    if (count == 2)
        return base + propertiesText(" and 1 other");
    // The replacement applies to the localized suffix alone, so a clip name that contains the
    // placeholder stays as it is.
    return base + propertiesText(" and %@ others").replace("%@", QString::number(count - 1));
}

// For callouts the followers hear the general text first and then the one with the callout's own
// type.
void PropertyPanelController::formatStatusMessage() {
    auto const& analysis = m_propertiesModelController->currentAnalysis();
    setSelectionStatus(statusForSelection(analysis.mediaName, analysis.numVisualMediaSelected()));
    if (analysis.mediaName == "Callout")
        adjustTextForCallout();
}

void PropertyPanelController::adjustTextForCallout() {
    // The text is carried from clip to clip: once a type without the word "Callout" has replaced
    // it, later callouts find nothing to replace and the first type stays.
    QString text = m_selectionStatus;
    for (auto const& clip : m_propertiesModelController->selection().selectedMediaList(true)) {
        auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
        if (!callout)
            continue;
        QString const type = QString::fromStdString(calloutType(*callout));
        text.replace(QRegularExpression("Callout", QRegularExpression::CaseInsensitiveOption), type);
        setSelectionStatus(text);
    }
}

bool PropertyPanelController::changeAllKeyframesState() const {
    return m_propertiesModelController->changeAllKeyframesState();
}

void PropertyPanelController::setChangeAllKeyframesState(bool state) {
    m_propertiesModelController->setChangeAllKeyframesState(state);
    adjustUserInterfaceToPlayheadPropertyMessage({});
}

// The state argument is not used, which is why callers in this class can pass an empty pointer.
void PropertyPanelController::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const&) {
    bool const state = m_propertiesModelController->changeAllKeyframesState();
    if (state != m_lastChangeAllKeyframesState) {
        m_lastChangeAllKeyframesState = state;
        updateTheme();
    }
    // Run on each refresh, not just on a mode change, because the visibility of the reset buttons
    // may have changed too.
    for (auto const& follower : m_statusFollowers)
        follower();
    if (parentWidget())
        parentWidget()->update();
}

void PropertyPanelController::updateTheme() {
    if (m_lastChangeAllKeyframesState)
        PropertiesThemeGlobal::registerTheme();
    else
        PropertiesTheme::registerTheme();
    m_textEditColor = m_lastChangeAllKeyframesState ? QColor(Qt::red) : QColor(Qt::white);
}

void PropertyPanelController::resetAllProperties() {
    for (CocoaProperty* property : m_propertiesArray)
        property->resetValue();
    didResetProperties();
}

bool PropertyPanelController::canBeReset() const {
    for (auto const& button : m_resetButtonArray) {
        // isHidden tells whether the button itself was hidden; isVisible would also be false
        // whenever the panel is off screen. The pointer is null once a button has been deleted.
        if (button && !button->isHidden())
            return true;
    }
    return false;
}

void PropertyPanelController::addResetButton(QAbstractButton* button, CocoaProperty* property) {
    // A button past the eighth still resets its property and follows its value, but canBeReset
    // does not count it.
    if (m_resetButtonArray.size() < 8)
        m_resetButtonArray.append(button);
    button->setFocusPolicy(Qt::StrongFocus);
    // The property is the connection's context, so deleting it, which the destructor does before
    // the child widgets go, also ends the connection.
    connect(button, &QAbstractButton::clicked, property, [property] { property->resetValue(); });
    auto const follow = [button, property] { button->setHidden(property->equalsDefaultValue()); };
    property->onValueChanged(button, follow);
}

// Columns are label, slider, field and reset button; column 1 takes the spare width. Made on first
// use, so a panel without rows gets no layout from here.
QGridLayout* PropertyPanelController::grid() {
    if (!m_grid) {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(10, 8, 8, 8);
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(4);
        m_grid->setColumnStretch(1, 1);
    }
    return m_grid;
}

BoundField* PropertyPanelController::addNumberRow(QString const& label, QString const& key,
                                                  CocoaProperty* property, QString const& transformer,
                                                  std::optional<double> minimum,
                                                  std::optional<double> maximum, int decimals, bool slider) {
    QGridLayout* layout = grid();
    int const row = addRowLabel(label, key);
    ValueTransformer const* const transform =
        transformer.isEmpty() ? nullptr : ValueTransformer::valueTransformerForName(transformer);
    // Without both limits no slider is made, column 1 stays empty and lastSlider still answers the
    // one from an earlier row.
    if (slider && minimum && maximum) {
        m_lastSlider = new BoundSlider(key + "Slider", property, *minimum, *maximum, transform, this);
        layout->addWidget(m_lastSlider, row, 1);
    }
    auto* field = new BoundField(key, property, transform, this);
    field->setLimits(minimum, maximum);
    field->setDecimals(decimals);
    field->setFixedWidth(64);
    // Shown only after the limits and decimals are set, so the first text already follows them.
    field->restoreValueFromBinding();
    layout->addWidget(field, row, 2);
    addRowResetButton(key, property, row);
    return field;
}

int PropertyPanelController::addRowLabel(QString const& label, QString const& key) {
    // Read before the label is added, which makes the grid grow. A new QGridLayout already reports
    // one row, so the first label lands in row 1.
    int const row = grid()->rowCount();
    auto* title = new QLabel(
        QString::fromStdString(Localizer::localizeString(label.toStdString(), "Properties")), this);
    title->setObjectName(key + "Label");
    grid()->addWidget(title, row, 0);
    return row;
}

void PropertyPanelController::addRowResetButton(QString const& key, CocoaProperty* property, int row) {
    grid()->addWidget(makeResetButton(key, property), row, 3);
}

QToolButton* PropertyPanelController::makeResetButton(QString const& key, CocoaProperty* property) {
    auto* reset = new QToolButton(this);
    reset->setObjectName(key + "Reset");
    reset->setAccessibleName(key + "Reset");
    reset->setText(QString::fromUtf8("\u21BA"));
    reset->setAutoRaise(true);
    addResetButton(reset, property);
    // The row keeps its layout while the reset button comes and goes.
    QSizePolicy policy = reset->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    reset->setSizePolicy(policy);
    // Starts hidden; the follower set up in addResetButton shows it once a change takes the
    // property off its default.
    reset->setHidden(true);
    return reset;
}

ColorControls PropertyPanelController::addColorRow(QString const& label, QString const& key,
                                                   CocoaProperty* property, QString const& maskName) {
    QGridLayout* layout = grid();
    int const row = addRowLabel(label, key);
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    ColorControls const controls = makeColorControls(box, key, property, maskName);
    line->addWidget(controls.grid);
    line->addWidget(controls.well);
    line->addStretch(1);
    // Spans the slider and field columns, which keeps the reset button in column 3 as in number
    // rows.
    layout->addWidget(box, row, 1, 1, 2);
    addRowResetButton(key, property, row);
    return controls;
}

void PropertyPanelController::showTutorial() {
    UserAssistanceManager::showHelpWithTag(UserAssistanceManager::propertiesTag());
}

void PropertyPanelController::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Properties Tutorial", this, [this] { showTutorial(); });
    menu.exec(event->globalPos());
}

BandedPropertyView* PropertyPanelController::addBandedView(int firstRow, int lastRow, int topLocation,
                                                           std::optional<int> bottomLocation) {
    m_bandedView = new BandedPropertyView(this);
    m_bandedView->setObjectName("bandedView");
    m_bandedView->setTopLocation(topLocation);
    if (bottomLocation)
        m_bandedView->setBottomLocation(*bottomLocation);
    // The rows and the bottom location are kept because the grid may not be laid out yet; event()
    // then places the band later from these values.
    m_bandFirstRow = firstRow;
    m_bandLastRow = lastRow;
    m_bandBottomLocation = bottomLocation;
    placeBandedView();
    return m_bandedView;
}

void PropertyPanelController::placeBandedView() {
    if (!m_bandedView || !m_grid)
        return;
    // Only the vertical extent of the label column matters; the band takes the panel's full width.
    QRect const rows = m_grid->cellRect(m_bandFirstRow, 0) | m_grid->cellRect(m_bandLastRow, 0);
    // The grid has not been laid out yet.
    if (!rows.isValid() || rows.isEmpty())
        return;
    int const top = m_bandedView->topLocation();
    int y = 0;
    int height = 0;
    if (m_bandBottomLocation) {
        // The band fills the rows between the line pairs; what it has over is shared above and below.
        int const bottom = *m_bandBottomLocation;
        int const room = bottom - top - 2;
        // With a top location of 5, a bottom location of 60 and rows 40 high starting at 100, room
        // is 53 and the spare 13 gives 6 above, so y is 88 and the height 61. Rows taller than the
        // room get no share and start right under the top pair.
        y = rows.top() - (top + 1) - std::max(0, (room - rows.height()) / 2);
        height = bottom + 1;
    } else {
        // The top pair in the spacing above the rows, one shaded row between them and the rows.
        y = rows.top() - (top + 2);
        height = this->height() - y;
        m_bandedView->setBottomLocation(height - 1);
    }
    m_bandedView->setGeometry(0, y, width(), height);
    // Puts the band beneath its sibling widgets, so the row controls are painted over it.
    m_bandedView->lower();
    m_bandedView->show();
    m_bandedView->update();
}

bool PropertyPanelController::event(QEvent* event) {
    bool const handled = QFrame::event(event);
    // The grid has placed the rows by now.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        placeBandedView();
    return handled;
}

} // namespace VtEditor
