// The inspector of one editor window: a header with the title of the current panels and the reset,
// global edit and save buttons, a strip of kind tabs, and a scrolling column (the panel canvas). It
// makes every panel once (the selection panels with itself, each other fixed panel when it is first
// installed or named, the effect panels together when it first needs one) and afterwards only
// installs and uninstalls them as the selection processor asks; displayPanels then decides the tabs,
// the tab shown, the panels on the canvas, the title and whether the tabs show. Tab walks every
// control of the panels shown, in order, and wraps; a focused control scrolls into view with 20
// pixels to spare. Main thread.
#pragma once

#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/annotations/SelectedObjectSavableAnnotationTester.h"
#include "editor/qt/properties/PropertyMessageRelay.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QToolButton;

namespace VtMediaLib {
class Effect;
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class ClipSpeedController;
class EffectController;
class PanelCanvasView;
class PropertyPanelController;

class PropertiesViewController : public QWidget, public PropertyMessageProtocol {
public:
    explicit PropertiesViewController(std::shared_ptr<AbstractPropertiesController> controller,
                                      QWidget* parent = nullptr);
    ~PropertiesViewController() override;

    static QString changeAllKeyframesOnTooltip();
    static QString changeAllKeyframesOffTooltip();

    // --- panel requests ---
    void addEmptySelectionPanel();
    void addRegionSelectionPanel();
    void addMultipleSelectionPanel();
    void addGeneralPropertiesPanel();
    void addAudioPanel();
    void addTextPanel();
    void addCalloutPanel();
    void addArrowPanel();
    void addShapePanel();
    void addHighlightPanel();
    void addBlurPanel();
    void addCursorPanel();
    void addCaptionPanel();
    void addClipSpeedPanelWithMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);
    void addPanelForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip,
                          std::shared_ptr<VtMediaLib::Effect const> const& effect);
    void addEffectPanel(EffectController* panel, std::shared_ptr<VtMediaLib::Media const> const& clip,
                        std::shared_ptr<VtMediaLib::Effect const> const& effect);
    void removeAllPanels();
    void displayPanels();
    void refreshPanels();

    void installPropertyPanel(QWidget* panel);
    bool installSingleInstanceOfPanel(PropertyPanelController* panel);
    bool isTabAvailable(int type) const;
    static bool doesPanelShowForType(int panelType, int tabType);
    bool canBeReset() const;

    int userSelectedPropertyType() const { return m_userSelectedPropertyType; }
    void setUserSelectedPropertyType(int type);
    int desiredPropertyType() const { return m_desiredPropertyType; }
    void setDesiredPropertyType(int type) { m_desiredPropertyType = type; }
    bool effectSelected() const { return m_effectSelected; }
    void setEffectSelected(bool selected) { m_effectSelected = selected; }
    bool hideTabs() const { return m_hideTabs; }
    QString const& changeAllKeyframesStateTooltip() const { return m_changeAllKeyframesStateTooltip; }

    // --- the header's actions ---
    void toggleGlobalEditMode();
    void resetAllProperties();
    void saveAnnotation();
    void showTutorials();
    void updatePanels();
    void updateSaveButton();
    bool isPlayheadOverObject() const;
    bool isAnnotationSavable() const;
    // A fresh run of the savable-annotation test over the selection at the playhead.
    SelectedObjectSavableAnnotationTester testSavableAnnotations() const;

    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;

    // --- keyboard ---
    // The controls of the panels on the canvas that take focus by Tab, in order.
    std::vector<QWidget*> keyViewLoop() const;
    void fixKeyViewLoop() {}
    void scrollToResponder(QWidget* responder);
    bool viewShouldTriggerAutoScroll(QWidget* view) const;

    // --- what the inspector holds ---
    std::vector<QWidget*> installedPanels() const;
    std::vector<QWidget*> panelsOnCanvas() const;
    PropertyPanelController* panelNamed(QString const& name) const;
    EffectController* effectPanel(std::string const& effectName) const;
    // The captions panel of the export flows, when they give one.
    void setCaptionsPanel(PropertyPanelController* panel);
    QLabel* titleField() const { return m_mainPanelTitle; }
    QAbstractButton* resetButton() const;
    QAbstractButton* globalEditButton() const;
    QAbstractButton* saveButton() const;
    QWidget* tabStrip() const { return m_tabMatrix; }
    QToolButton* tabButton(int type) const;
    PanelCanvasView* panelCanvas() const { return m_panelCanvasView; }
    QScrollArea* scrollView() const { return m_scrollView; }

protected:
    bool focusNextPrevChild(bool next) override;
    // The reset button follows whether anything on the canvas can be reset.
    void canBeResetChanged();

private:
    void createPanels();
    // Keeps the panel, hidden, among the inspector's own.
    template <class Panel> Panel* own(Panel* panel) const;
    // The fixed panel in the slot, made first when it has not been.
    template <class Panel, class Slot, class... Arguments>
    Slot* madePanel(Slot*& slot, Arguments&&... arguments) const;
    PropertyPanelController* generalPanel() const;
    PropertyPanelController* audioPanel() const;
    ClipSpeedController* clipSpeedPanel() const;
    // None when the export flows gave none in its place.
    PropertyPanelController* captionsPanel() const;
    PropertyPanelController* cursorPanel() const;
    PropertyPanelController* calloutPanel() const;
    PropertyPanelController* arrowPanel() const;
    PropertyPanelController* shapePanel() const;
    PropertyPanelController* highlightPanel() const;
    PropertyPanelController* blurPanel() const;
    PropertyPanelController* textPanel() const;
    void makeFixedPanels() const;
    // The effect panels by effect name, made on first use.
    std::map<std::string, EffectController*> const& effectPanels() const;
    void addFixedPanel(PropertyPanelController* panel, bool hideTabs);
    void fillTabMatrix(int const counts[5]);
    int selectProperTab(int const counts[5]);
    void updateTitle();
    QString processMessage(QString const& status);
    void showPanelHeader();
    void hidePanelHeader();

    std::shared_ptr<AbstractPropertiesController> m_propertiesModelController;
    PanelCanvasView* m_panelCanvasView = nullptr;
    QWidget* m_panelHeader = nullptr;
    QLabel* m_mainPanelTitle = nullptr;
    QToolButton* m_resetButton = nullptr;
    QToolButton* m_globalEditButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QWidget* m_tabMatrix = nullptr;
    QToolButton* m_tabs[5] = {};
    QScrollArea* m_scrollView = nullptr;
    int m_userSelectedPropertyType = e_PanelTypeNone;
    int m_desiredPropertyType = e_PanelTypeNone;
    std::vector<QPointer<QWidget>> m_panelControllers;
    // The fixed panels but the selection panels, and the effect panels, join them when first needed.
    mutable std::vector<std::unique_ptr<QWidget>> m_ownedPanels;
    QWidget* m_emptySelectionController = nullptr;
    QWidget* m_zonepickingController = nullptr;
    QWidget* m_multipleSelectionController = nullptr;
    mutable PropertyPanelController* m_generalController = nullptr;
    mutable PropertyPanelController* m_audioController = nullptr;
    mutable PropertyPanelController* m_textController = nullptr;
    mutable QPointer<PropertyPanelController> m_captionsController;
    // Whether the captions panel was made or given (setCaptionsPanel): it is not made again then.
    mutable bool m_captionsPanelGiven = false;
    mutable PropertyPanelController* m_calloutController = nullptr;
    mutable PropertyPanelController* m_cursorController = nullptr;
    mutable PropertyPanelController* m_arrowController = nullptr;
    mutable PropertyPanelController* m_shapeController = nullptr;
    mutable PropertyPanelController* m_highlightController = nullptr;
    mutable PropertyPanelController* m_blurController = nullptr;
    mutable ClipSpeedController* m_clipSpeedController = nullptr;
    mutable std::map<std::string, EffectController*> m_effectControllers;
    mutable bool m_effectPanelsMade = false;
    QString m_changeAllKeyframesStateTooltip;
    std::unique_ptr<PropertyMessageRelay> m_propertyMsgRelayer;
    bool m_effectSelected = false;
    bool m_hideTabs = false;
};

} // namespace VtEditor
