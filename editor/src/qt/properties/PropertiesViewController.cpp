/*
 * Shows the panels that fit the selection, under a header and a row of five tabs. Panel requests
 * add to the installed list; displayPanels then counts that list by tab, picks a tab and puts the
 * matching panels on the canvas, and removeAllPanels empties the list for the next round. Panels
 * are owned apart from that list and reused from round to round, most of them made when first
 * needed. Header buttons and focus handling work on the installed or shown panels, so they depend
 * on the last display.
 */
#include "editor/qt/properties/PropertiesViewController.h"

#include "editor/core/project/CommandCombiner.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/annotations/AnnotationSaver.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/CheckBoxAlert.h"
#include "editor/qt/panels/PanelCanvasView.h"
#include "editor/qt/properties/Audio/AudioEffectPanels.h"
#include "editor/qt/properties/Audio/AudioPanel.h"
#include "editor/qt/properties/Callout/CalloutController.h"
#include "editor/qt/properties/Caption/CaptionsPanelController.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedController.h"
#include "editor/qt/properties/Cursor/CursorPanel.h"
#include "editor/qt/properties/CursorEffects/CursorEffectController.h"
#include "editor/qt/properties/Effects/EffectController.h"
#include "editor/qt/properties/General/GeneralPropertiesPanel.h"
#include "editor/qt/properties/PlainPanels.h"
#include "editor/qt/properties/PropertiesTheme.h"
#include "editor/qt/properties/PropertiesView.h"
#include "editor/qt/properties/PropertyPanelController.h"
#include "editor/qt/properties/Text/TextPanel.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/effects/Effect.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace VtEditor {

namespace {

QString properties(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

// The position in these arrays is the panel type of the tab: the constructor uses it as index, as
// tag and as the argument of setUserSelectedPropertyType. The three arrays must keep one order,
// that of the type constants.
char const* const tabNames[5] = {"visualTab", "audioTab", "textTab", "calloutTab", "cursorTab"};
char const* const tabTitles[5] = {"Visual", "Audio", "Text", "Callout", "Cursor"};
char const* const tabTips[5] = {"Visual Properties", "Audio Properties", "Text Properties",
                                "Callout Properties", "Cursor Properties"};

// A widget that is not a PropertyPanelController counts as visual, so it still belongs to a tab.
int typeOf(QWidget* panel) {
    auto* controller = dynamic_cast<PropertyPanelController*>(panel);
    return controller ? controller->panelType() : e_PanelTypeVisual;
}

QToolButton* headerButton(QString const& name, QString const& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QString PropertiesViewController::changeAllKeyframesOnTooltip() {
    // Localised at the first call and the same text from then on; the constructor calls both
    // tooltip functions up front.
    static QString const text =
        properties("Toggle to define specific property values for the selected media");
    return text;
}

QString PropertiesViewController::changeAllKeyframesOffTooltip() {
    static QString const text =
        properties("Toggle to incrementally adjust the series of property values across the selected media");
    return text;
}

// Builds the widgets, then the selection panels, and only then joins the message relay. The order
// matters: setUserSelectedPropertyType displays at once, and that uses the tabs, the header
// buttons, the canvas and the empty selection panel.
PropertiesViewController::PropertiesViewController(std::shared_ptr<AbstractPropertiesController> controller,
                                                   QWidget* parent)
    : QWidget(parent), m_propertiesModelController(std::move(controller)) {
    setObjectName("PropertiesView");
    changeAllKeyframesOnTooltip();
    changeAllKeyframesOffTooltip();
    auto* background = new PropertiesView(this);
    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    m_panelHeader = new PropertyPanelHeader(background);
    auto* header = new QHBoxLayout(m_panelHeader);
    header->setContentsMargins(8, 4, 4, 4);
    m_mainPanelTitle = new QLabel(m_panelHeader);
    m_mainPanelTitle->setObjectName("mainPanelTitle");
    PropertiesTheme::useThemeKey(m_mainPanelTitle, PropertiesTheme::labelKey);
    header->addWidget(m_mainPanelTitle, 1);
    m_resetButton = headerButton("resetButton", properties("Reset"), m_panelHeader);
    m_globalEditButton = headerButton("globalEditButton", properties("Global"), m_panelHeader);
    m_globalEditButton->setCheckable(true);
    m_saveButton = headerButton("saveButton", properties("Save"), m_panelHeader);
    for (auto* button : {m_resetButton, m_globalEditButton, m_saveButton}) {
        PropertiesTheme::useThemeKey(button, PropertiesTheme::labelKey);
        header->addWidget(button);
    }
    layout->addWidget(m_panelHeader);

    m_tabMatrix = new QWidget(background);
    m_tabMatrix->setObjectName("tabMatrix");
    auto* tabs = new QHBoxLayout(m_tabMatrix);
    tabs->setContentsMargins(4, 2, 4, 2);
    for (int type = 0; type < 5; ++type) {
        auto* tab = headerButton(tabNames[type], properties(tabTitles[type]), m_tabMatrix);
        tab->setCheckable(true);
        tab->setToolTip(properties(tabTips[type]));
        tab->setProperty("tag", type);
        PropertiesTheme::useThemeKey(tab, PropertiesTheme::labelKey);
        connect(tab, &QToolButton::clicked, this, [this, type] { setUserSelectedPropertyType(type); });
        tabs->addWidget(tab);
        m_tabs[type] = tab;
    }
    tabs->addStretch(1);
    layout->addWidget(m_tabMatrix);

    m_scrollView = new QScrollArea(background);
    m_scrollView->setObjectName("scrollView");
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area leaves the canvas at its own size instead of fitting it to the viewport, so
    // a long column of panels can be scrolled.
    m_scrollView->setWidgetResizable(false);
    // Below the panels the column stays dark.
    QPalette dark = m_scrollView->viewport()->palette();
    dark.setColor(QPalette::Window, QColor(31, 31, 31));
    m_scrollView->viewport()->setPalette(dark);
    m_scrollView->viewport()->setAutoFillBackground(true);
    m_panelCanvasView = new PanelCanvasView(m_scrollView->viewport());
    m_scrollView->setWidget(m_panelCanvasView);
    layout->addWidget(m_scrollView, 1);

    connect(m_globalEditButton, &QToolButton::clicked, this, [this] { toggleGlobalEditMode(); });
    connect(m_resetButton, &QToolButton::clicked, this, [this] { resetAllProperties(); });
    connect(m_saveButton, &QToolButton::clicked, this, [this] { saveAnnotation(); });
    // The new focus widget is null when focus leaves the application; there is nothing to scroll
    // to then.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now)
            scrollToResponder(now);
    });

    createPanels();
    m_changeAllKeyframesStateTooltip = changeAllKeyframesOffTooltip();
    m_globalEditButton->setToolTip(m_changeAllKeyframesStateTooltip);
    // No tab is chosen by the user yet. The display this call starts finds the installed list
    // empty and installs the empty selection panel.
    setUserSelectedPropertyType(e_PanelTypeNone);
    m_propertyMsgRelayer = PropertyMessageRelay::newPropertyMessageRelay(m_propertiesModelController, this);
    m_propertyMsgRelayer->activate(m_propertiesModelController);
    refreshPanels();
    updateSaveButton();
}

PropertiesViewController::~PropertiesViewController() {
    // The relay is detached first, so that no property message reaches an inspector whose panels
    // are being taken down.
    m_propertyMsgRelayer->deactivate(m_propertiesModelController);
    m_propertyMsgRelayer.reset();
    if (!m_panelControllers.empty())
        removeAllPanels();
    // The panels leave the controller before it may go.
    m_panelCanvasView->removeAllPanels();
    m_ownedPanels.clear();
}

// The three selection panels, one of which shows at once, are made with the inspector. The other fixed
// panels show only for a selection of their kind (a text panel alone takes milliseconds to build): each
// is made when it is first installed or asked for by name, so that opening a window does not wait
// for them.
void PropertiesViewController::createPanels() {
    m_emptySelectionController = own(new EmptySelectionPanel(m_propertiesModelController));
    m_zonepickingController = own(new RegionSelectionPanel(m_propertiesModelController));
    m_multipleSelectionController = own(new MultipleSelectionPanel(m_propertiesModelController));
}

// Takes over the panel, hides it until it is displayed, and returns the same pointer with its
// concrete type, which the caller can keep as a plain reference without owning it.
template <class Panel> Panel* PropertiesViewController::own(Panel* panel) const {
    m_ownedPanels.emplace_back(panel);
    panel->hide();
    return panel;
}

// The slot doubles as the record of what has been made: null means not yet. The arguments reach
// the constructor on the first call only; later calls return the same panel.
template <class Panel, class Slot, class... Arguments>
Slot* PropertiesViewController::madePanel(Slot*& slot, Arguments&&... arguments) const {
    if (!slot)
        slot = own(new Panel(m_propertiesModelController, std::forward<Arguments>(arguments)...));
    return slot;
}

PropertyPanelController* PropertiesViewController::generalPanel() const {
    return madePanel<GeneralPropertiesPanel>(m_generalController);
}
PropertyPanelController* PropertiesViewController::audioPanel() const {
    return madePanel<AudioPanel>(m_audioController);
}
ClipSpeedController* PropertiesViewController::clipSpeedPanel() const {
    return madePanel<ClipSpeedController>(m_clipSpeedController);
}
// May return null. The flag tells a panel given as null from one not made yet: after
// setCaptionsPanel(nullptr) this keeps answering null and makes no panel, so callers must test the
// result.
PropertyPanelController* PropertiesViewController::captionsPanel() const {
    // The export flows may have given a captions panel of their own, or none, in its place.
    if (!m_captionsPanelGiven && !m_captionsController) {
        m_captionsPanelGiven = true;
        m_captionsController = own(new CaptionsPanelController(m_propertiesModelController));
    }
    return m_captionsController;
}
PropertyPanelController* PropertiesViewController::cursorPanel() const {
    return madePanel<CursorPanel>(m_cursorController);
}
// The callout, arrow, shape, highlight and blur panels are instances of one class, told apart by
// the name passed to the constructor. Each has its own slot and so its own use count, and they can
// be installed side by side.
PropertyPanelController* PropertiesViewController::calloutPanel() const {
    return madePanel<CalloutController>(m_calloutController, "CalloutPanel");
}
PropertyPanelController* PropertiesViewController::arrowPanel() const {
    return madePanel<CalloutController>(m_arrowController, "ArrowPanel");
}
PropertyPanelController* PropertiesViewController::shapePanel() const {
    return madePanel<CalloutController>(m_shapeController, "ShapePanel");
}
PropertyPanelController* PropertiesViewController::highlightPanel() const {
    return madePanel<CalloutController>(m_highlightController, "HighlightPanel");
}
PropertyPanelController* PropertiesViewController::blurPanel() const {
    return madePanel<CalloutController>(m_blurController, "BlurPanel");
}
PropertyPanelController* PropertiesViewController::textPanel() const {
    return madePanel<TextPanel>(m_textController);
}

// Brings every fixed panel into being for a search by name; those already made are left as they
// are.
void PropertiesViewController::makeFixedPanels() const {
    generalPanel();
    audioPanel();
    clipSpeedPanel();
    captionsPanel();
    cursorPanel();
    calloutPanel();
    arrowPanel();
    shapePanel();
    highlightPanel();
    blurPanel();
    textPanel();
}

// The effect panels are most of the inspector's panels, and each shows only for a clip with its
// effect: they are made together when the inspector first needs one, or is asked for a panel by name.
std::map<std::string, EffectController*> const& PropertiesViewController::effectPanels() const {
    if (m_effectPanelsMade)
        return m_effectControllers;
    // Set before the panels are made, so a call that came back here during their construction
    // would get the partly filled map instead of making a second set.
    m_effectPanelsMade = true;
    // The cursor effects come second. If two panels gave the same effect name, the later one would
    // take the map entry, while both would stay owned.
    for (auto const& make : {createEffectPanels, createCursorEffectPanels})
        for (EffectController* panel : make(m_propertiesModelController))
            m_effectControllers[own(panel)->effectName()] = panel;
    return m_effectControllers;
}

// The given panel is not added to the owned ones, so its lifetime stays with the caller. A
// captions panel made here earlier remains owned but is no longer the one requests install.
void PropertiesViewController::setCaptionsPanel(PropertyPanelController* panel) {
    m_captionsPanelGiven = true;
    m_captionsController = panel;
}

// --- requests ---------------------------------------------------------------------------------------------

void PropertiesViewController::installPropertyPanel(QWidget* panel) {
    if (!panel)
        throw std::logic_error("PropertiesViewController - installPropertyPanel: missing panel");
    // Adds without looking for an earlier entry; installSingleInstanceOfPanel is the way in for
    // panels that may be requested more than once in a round.
    m_panelControllers.emplace_back(panel);
}

// Counts the requests for a panel and installs it at the first. If three requests for the same
// panel arrive in one round, its count goes 1, 2, 3, and only the first call returns true. Callers
// use that answer to set the panel's media once. The count must be back at zero before the next
// round, which removeAllPanels sees to.
bool PropertiesViewController::installSingleInstanceOfPanel(PropertyPanelController* panel) {
    if (!panel)
        throw std::logic_error("PropertiesViewController - installSingleInstanceOfPanel: missing panel");
    int const count = panel->useCount();
    panel->setUseCount(count + 1);
    if (count != 0)
        return false;
    installPropertyPanel(panel);
    return true;
}

void PropertiesViewController::addFixedPanel(PropertyPanelController* panel, bool hideTabs) {
    // Each request overwrites this, so the last one before displayPanels decides whether the tab
    // row shows.
    m_hideTabs = hideTabs;
    if (panel)
        installSingleInstanceOfPanel(panel);
}

// The three selection panels go in without a use count. displayPanels also calls this one when
// nothing else has been installed.
void PropertiesViewController::addEmptySelectionPanel() {
    m_hideTabs = true;
    installPropertyPanel(m_emptySelectionController);
}

void PropertiesViewController::addRegionSelectionPanel() {
    m_hideTabs = true;
    installPropertyPanel(m_zonepickingController);
}

void PropertiesViewController::addMultipleSelectionPanel() {
    m_hideTabs = false;
    installPropertyPanel(m_multipleSelectionController);
}

void PropertiesViewController::addGeneralPropertiesPanel() {
    addFixedPanel(generalPanel(), false);
}
void PropertiesViewController::addAudioPanel() {
    addFixedPanel(audioPanel(), false);
}
void PropertiesViewController::addTextPanel() {
    addFixedPanel(textPanel(), false);
}
void PropertiesViewController::addCalloutPanel() {
    addFixedPanel(calloutPanel(), false);
}
void PropertiesViewController::addArrowPanel() {
    addFixedPanel(arrowPanel(), false);
}
void PropertiesViewController::addShapePanel() {
    addFixedPanel(shapePanel(), false);
}
void PropertiesViewController::addHighlightPanel() {
    addFixedPanel(highlightPanel(), false);
}
void PropertiesViewController::addBlurPanel() {
    addFixedPanel(blurPanel(), false);
}
void PropertiesViewController::addCursorPanel() {
    addFixedPanel(cursorPanel(), false);
}

// Captions alone need no tabs; with an audio panel installed earlier in the round the tabs stay.
// An audio panel requested later turns them on again through addFixedPanel.
void PropertiesViewController::addCaptionPanel() {
    // An audio panel not made yet is not installed either.
    m_hideTabs = !m_audioController || m_audioController->useCount() == 0;
    if (PropertyPanelController* const captions = captionsPanel())
        installSingleInstanceOfPanel(captions);
    m_globalEditButton->hide();
}

void PropertiesViewController::addClipSpeedPanelWithMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    m_hideTabs = m_effectSelected;
    // The call to clipSpeedPanel fills m_clipSpeedController, which the next line relies on. Only
    // the first request of a round sets the clip; later ones raise the use count and leave it.
    if (installSingleInstanceOfPanel(clipSpeedPanel()))
        m_clipSpeedController->setMedia(clip);
}

// The effect must not be null, as its name is read at once. An effect without a panel of its own
// installs nothing.
void PropertiesViewController::addPanelForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    m_hideTabs = m_effectSelected;
    if (auto* panel = effectPanel(effect->name()))
        addEffectPanel(panel, clip, effect);
}

void PropertiesViewController::addEffectPanel(EffectController* panel,
                                              std::shared_ptr<VtMediaLib::Media const> const& clip,
                                              std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    // The first clip and effect of the round stay with the panel; further requests for the same
    // effect name only raise its use count.
    if (installSingleInstanceOfPanel(panel))
        panel->setMedia(clip, effect);
}

void PropertiesViewController::removeAllPanels() {
    // Without this reset the next request for a panel would find a count other than zero and take
    // it for installed, and the panel would not appear. The panels themselves are kept for reuse.
    for (auto const& panel : m_panelControllers) {
        if (auto* controller = dynamic_cast<PropertyPanelController*>(panel.data()))
            controller->setUseCount(0);
    }
    m_panelCanvasView->removeAllPanels();
    m_panelControllers.clear();
}

// Displays the installed list again, for instance after a change of tab; the list and the use
// counts stay as they are.
void PropertiesViewController::refreshPanels() {
    m_panelCanvasView->removeAllPanels();
    displayPanels();
}

// --- display ---------------------------------------------------------------------------------------------

void PropertiesViewController::displayPanels() {
    if (m_panelControllers.empty())
        addEmptySelectionPanel();
    // Counts the installed panels for each tab. A type outside 0 to 4 has no tab and is left out.
    int counts[5] = {0, 0, 0, 0, 0};
    for (auto const& panel : m_panelControllers) {
        int const type = typeOf(panel);
        if (type >= 0 && type < 5)
            ++counts[type];
    }
    // Must run before selectProperTab, which takes a tab as available when this call has left it
    // unhidden.
    fillTabMatrix(counts);
    int const tab = selectProperTab(counts);
    m_panelCanvasView->removeAllPanels();
    for (auto const& panel : m_panelControllers) {
        if (panel && doesPanelShowForType(typeOf(panel), tab))
            m_panelCanvasView->addPanel(panel);
    }
    // The title, the Save button and the Reset button are worked out from the panels on the
    // canvas, so they are renewed after it has been filled.
    updateTitle();
    if (m_hideTabs)
        hidePanelHeader();
    else
        showPanelHeader();
    updateSaveButton();
    canBeResetChanged();
}

// The tabs are separate checkable buttons, so all are cleared here and selectProperTab checks one.
// This also restores a tab that was already checked and that a click has just unchecked.
void PropertiesViewController::fillTabMatrix(int const counts[5]) {
    for (int type = 0; type < 5; ++type) {
        m_tabs[type]->setChecked(false);
        m_tabs[type]->setVisible(counts[type] != 0);
    }
}

// The user's choice comes first, then the desired type, each only if its tab is available.
// Otherwise the answer is visual, or audio when there are audio panels and no visual ones: counts
// of 0, 2, 0, 0, 0 with neither choice available give audio.
int PropertiesViewController::selectProperTab(int const counts[5]) {
    int chosen = e_PanelTypeVisual;
    if (isTabAvailable(m_userSelectedPropertyType))
        chosen = m_userSelectedPropertyType;
    else if (isTabAvailable(m_desiredPropertyType))
        chosen = m_desiredPropertyType;
    else if (counts[e_PanelTypeAudio] != 0 && counts[e_PanelTypeVisual] == 0)
        chosen = e_PanelTypeAudio;
    if (chosen >= 0 && chosen < 5)
        m_tabs[chosen]->setChecked(true);
    return chosen;
}

bool PropertiesViewController::isTabAvailable(int type) const {
    // Asks isHidden and not isVisible, because a tab is not visible while the window or the tab
    // row is hidden, even if fillTabMatrix has turned it on.
    return type >= 0 && type < 5 && !m_tabs[type]->isHidden();
}

// A panel of the combined type shows under both the visual and the audio tab; any other needs an
// exact match.
bool PropertiesViewController::doesPanelShowForType(int panelType, int tabType) {
    return panelType == tabType || (panelType == e_PanelTypeVisualAndAudio &&
                                    (tabType == e_PanelTypeVisual || tabType == e_PanelTypeAudio));
}

// The choice is kept while its tab is absent: selectProperTab passes over it and takes it up again
// when a later selection brings the tab back.
void PropertiesViewController::setUserSelectedPropertyType(int type) {
    m_userSelectedPropertyType = type;
    refreshPanels();
}

// Turns a panel's status into the title and also sets whether the Global button shows. The status
// "Captions" gives an empty title and no button; any other status passes unchanged and brings the
// button back.
QString PropertiesViewController::processMessage(QString const& status) {
    if (status == "Captions") {
        m_globalEditButton->hide();
        return QString();
    }
    m_globalEditButton->show();
    return status;
}

void PropertiesViewController::updateTitle() {
    // The first panel on the canvas speaks for all. With an empty canvas the title and buttons
    // stay as they were.
    auto const onCanvas = m_panelCanvasView->installedPanels();
    if (onCanvas.empty())
        return;
    if (auto* first = dynamic_cast<PropertyPanelController*>(onCanvas.front())) {
        m_resetButton->show();
        m_mainPanelTitle->setText(processMessage(first->selectionStatus()));
    } else {
        m_resetButton->hide();
        m_globalEditButton->hide();
        m_mainPanelTitle->setText(properties("Empty Selection"));
    }
}

// This and hidePanelHeader act on the tab row only; the strip with the title and buttons is not
// touched.
void PropertiesViewController::showPanelHeader() {
    m_tabMatrix->show();
}

void PropertiesViewController::hidePanelHeader() {
    m_tabMatrix->hide();
}

void PropertiesViewController::canBeResetChanged() {
    m_resetButton->setEnabled(canBeReset());
}

// Looks at the panels on the canvas, so the answer depends on the tab shown as well as on the
// values; one panel that can be reset is enough.
bool PropertiesViewController::canBeReset() const {
    for (QWidget* panel : m_panelCanvasView->installedPanels()) {
        auto* controller = dynamic_cast<PropertyPanelController*>(panel);
        if (controller && controller->canBeReset())
            return true;
    }
    return false;
}

// Returns a copy in the order of installation, with null entries left out, so callers can use each
// pointer without a test.
std::vector<QWidget*> PropertiesViewController::installedPanels() const {
    std::vector<QWidget*> panels;
    for (auto const& panel : m_panelControllers) {
        if (panel)
            panels.push_back(panel);
    }
    return panels;
}

std::vector<QWidget*> PropertiesViewController::panelsOnCanvas() const {
    return m_panelCanvasView->installedPanels();
}

PropertyPanelController* PropertiesViewController::panelNamed(QString const& name) const {
    auto const named = [this, &name]() -> QWidget* {
        for (auto const& panel : m_ownedPanels)
            if (panel->objectName() == name)
                return panel.get();
        return nullptr;
    };
    // The panels made are looked through first: making a panel registers it with the properties
    // controller, which then refreshes what it shows at its next tick.
    QWidget* found = named();
    // The search widens only as far as it must: panels already made, then the fixed ones, then the
    // effect panels. A name that matches nothing causes all of them to be made and gives null.
    if (!found) {
        makeFixedPanels();
        found = named();
    }
    if (!found && !m_effectPanelsMade) {
        effectPanels();
        found = named();
    }
    return dynamic_cast<PropertyPanelController*>(found);
}

// The first call makes the whole set of effect panels, even if the name turns out to have none;
// the result is then null.
EffectController* PropertiesViewController::effectPanel(std::string const& effectName) const {
    std::map<std::string, EffectController*> const& panels = effectPanels();
    auto const found = panels.find(effectName);
    return found == panels.end() ? nullptr : found->second;
}

QAbstractButton* PropertiesViewController::resetButton() const {
    return m_resetButton;
}
QAbstractButton* PropertiesViewController::globalEditButton() const {
    return m_globalEditButton;
}
QAbstractButton* PropertiesViewController::saveButton() const {
    return m_saveButton;
}
QToolButton* PropertiesViewController::tabButton(int type) const {
    return type >= 0 && type < 5 ? m_tabs[type] : nullptr;
}

// --- actions ----------------------------------------------------------------------------------------------

void PropertiesViewController::toggleGlobalEditMode() {
    // A checkable button changes its state before it reports the click, so this is the mode being
    // asked for, not the one being left.
    bool const on = m_globalEditButton->isChecked();
    auto& prefs = VeltranoZuPrefs::sharedPrefs();
    if (on && !prefs.hideGlobalEditWarning()) {
        int state = 0;
        int const answer = CheckBoxAlert::alertWithMessageText(
            QString::fromStdString(Localizer::localizeString("Enable global edit mode?", "")),
            QString::fromStdString(Localizer::localizeString("Yes", "")),
            QString::fromStdString(Localizer::localizeString("No", "")), std::nullopt,
            QString::fromStdString(Localizer::localizeString(
                "Global edit mode allows you to change all the keyframes on the media at one time", "")),
            QString::fromStdString(Localizer::localizeString("Don't show again", "")), &state);
        // The tick box is honoured whatever the answer. After a No with the box ticked, the next
        // click turns the mode on without asking.
        if (state != 0)
            prefs.setHideGlobalEditWarning(true);
        if (answer != CheckBoxAlert::DefaultReturn) {
            // Declining puts the button back. setChecked does not emit clicked, so this method is
            // not entered again, and neither the tooltip nor the panels have been changed yet.
            m_globalEditButton->setChecked(false);
            return;
        }
    }
    m_changeAllKeyframesStateTooltip = on ? changeAllKeyframesOnTooltip() : changeAllKeyframesOffTooltip();
    m_globalEditButton->setToolTip(m_changeAllKeyframesStateTooltip);
    updatePanels();
}

void PropertiesViewController::updatePanels() {
    bool const on = m_globalEditButton->isChecked();
    // Goes through the installed panels and not just those shown, so panels under other tabs
    // follow the mode too.
    for (QWidget* panel : installedPanels()) {
        if (auto* controller = dynamic_cast<PropertyPanelController*>(panel))
            controller->setChangeAllKeyframesState(on);
    }
    // With no panel installed the mode still follows the button.
    if (m_propertiesModelController->changeAllKeyframesState() != on)
        m_propertiesModelController->setChangeAllKeyframesState(on);
}

void PropertiesViewController::resetAllProperties() {
    // Every command of the reset joins the first: one undo step.
    CommandCombiner combiner(m_propertiesModelController->project());
    // Panels under the other tabs are reset as well. The combiner lives until the method returns,
    // so all their commands fall within it.
    for (QWidget* panel : installedPanels()) {
        if (auto* controller = dynamic_cast<PropertyPanelController*>(panel))
            controller->resetAllProperties();
    }
}

bool PropertiesViewController::isPlayheadOverObject() const {
    return testSavableAnnotations().isPlayheadOverObject();
}

bool PropertiesViewController::isAnnotationSavable() const {
    return testSavableAnnotations().isAnnotationSavable();
}

// Runs the tester over the selection at the present playhead time. The result holds for that
// moment only, so both questions above test afresh and nothing is cached.
SelectedObjectSavableAnnotationTester PropertiesViewController::testSavableAnnotations() const {
    SelectedObjectSavableAnnotationTester tester(m_propertiesModelController->project(),
                                                 m_propertiesModelController->playhead()->playheadTime());
    m_propertiesModelController->selectedObjects()->testSelectedObjects(tester);
    return tester;
}

void PropertiesViewController::updateSaveButton() {
    // The panels on the canvas all fit one tab, so each pass gives the same answer: shown for text
    // and callout, hidden for the rest. An empty canvas leaves the button unchanged.
    for (QWidget* panel : m_panelCanvasView->installedPanels()) {
        int const type = typeOf(panel);
        m_saveButton->setVisible(type == e_PanelTypeText || type == e_PanelTypeCallout);
    }
}

void PropertiesViewController::saveAnnotation() {
    // With the playhead off the selected object, the click ends in a beep and nothing is saved.
    if (!isPlayheadOverObject()) {
        QApplication::beep();
        return;
    }
    AnnotationSaver::saveSelectedAnnotations(
        m_propertiesModelController->selectedObjects()->selectedMediaList(true),
        m_propertiesModelController->playhead()->playheadTime());
}

void PropertiesViewController::showTutorials() {
    UserAssistanceManager::showHelpWithTag(UserAssistanceManager::propertiesTag());
}

// Renews the header alone: the Reset and Save buttons and the title. The panels on the canvas stay
// in place, and the state passed in is not read.
void PropertiesViewController::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const&) {
    canBeResetChanged();
    updateSaveButton();
    updateTitle();
}

// --- keyboard ---------------------------------------------------------------------------------------------

std::vector<QWidget*> PropertiesViewController::keyViewLoop() const {
    std::vector<QWidget*> loop;
    // Walks each shown panel depth first, in the order of its children. A hidden widget is skipped
    // with everything inside it; a disabled one is left out of the loop, but its children are
    // still visited.
    std::function<void(QWidget*)> walk = [&](QWidget* view) {
        for (QObject* child : view->children()) {
            auto* widget = dynamic_cast<QWidget*>(child);
            if (!widget || widget->isHidden())
                continue;
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled())
                loop.push_back(widget);
            walk(widget);
        }
    };
    for (QWidget* panel : m_panelCanvasView->installedPanels())
        walk(panel);
    return loop;
}

// Keeps Tab inside the shown panels: from the last field it goes round to the first, and back
// again. If the focus is outside them, or there is no field to go to, Qt's own order applies.
bool PropertiesViewController::focusNextPrevChild(bool next) {
    auto const loop = keyViewLoop();
    QWidget* focused = QApplication::focusWidget();
    auto const found = std::find(loop.begin(), loop.end(), focused);
    if (loop.empty() || found == loop.end())
        return QWidget::focusNextPrevChild(next);
    auto index = static_cast<std::size_t>(found - loop.begin());
    // The size is added before subtracting because the index is unsigned. In a loop of 4, going
    // back from 0 gives (0 + 3) % 4 = 3, and going on from 3 gives 0.
    index = next ? (index + 1) % loop.size() : (index + loop.size() - 1) % loop.size();
    loop[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Focus changes are reported for the whole application. This test limits scrolling to an installed
// panel or a widget inside one, so focus on a header button, a tab or another window leaves the
// column where it is.
bool PropertiesViewController::viewShouldTriggerAutoScroll(QWidget* view) const {
    for (QWidget* panel : installedPanels()) {
        if (panel == view || panel->isAncestorOf(view))
            return true;
    }
    return false;
}

void PropertiesViewController::scrollToResponder(QWidget* responder) {
    if (!responder || !viewShouldTriggerAutoScroll(responder))
        return;
    // Scrolls only if the widget is not already in view, with a margin of 20 pixels above and
    // below and none at the sides.
    m_scrollView->ensureWidgetVisible(responder, 0, 20);
}

} // namespace VtEditor
