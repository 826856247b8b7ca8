// The base of every inspector panel: its place in the inspector's bookkeeping (kind, use count and the
// status line the inspector shows as its title), the activation that connects the panel's properties
// to the properties controller only while the panel is on screen, the global-edit theme, resetting
// all of its properties, and the context menu with the properties tutorial. A panel is a widget built
// in code; its name is the name of the layout it stands for. Made once per inspector with the window's
// properties controller; main thread.
#pragma once

#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/properties/ColorBindings.h"
#include "editor/qt/properties/PropertyMessageRelay.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QToolButton;

namespace VtEditor {

class BandedPropertyView;
class BoundField;
class BoundSlider;
class CocoaProperty;
class ValueTransformer;

class PropertyPanelController : public QFrame, public PropertyMessageProtocol {
public:
    PropertyPanelController(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName);
    ~PropertyPanelController() override;

    std::shared_ptr<AbstractPropertiesController> modelController() const {
        return m_propertiesModelController;
    }
    QString const& name() const { return m_name; }
    virtual int panelType() const { return e_PanelTypeVisual; }

    // Registers the neutral side of a property object (its relay).
    void addProperty(AbstractPropertyInterface* property) { m_properties.add(property); }
    void removeProperty(AbstractPropertyInterface* property) { m_properties.remove(property); }
    PropertyList const& properties() const { return m_properties; }
    // The panel's property objects, in the order the panel made them.
    void addPropertyObject(CocoaProperty* property) { m_propertiesArray.push_back(property); }
    std::vector<CocoaProperty*> const& propertiesArray() const { return m_propertiesArray; }

    virtual void activatePanel();
    virtual void deactivatePanel();
    bool isActivePanel() const { return m_activePanel; }

    int useCount() const { return m_useCount; }
    void setUseCount(int count);
    QString const& selectionStatus() const { return m_selectionStatus; }
    void setSelectionStatus(QString const& status);
    virtual void formatStatusMessage();

    bool changeAllKeyframesState() const;
    virtual void setChangeAllKeyframesState(bool state);
    QColor textEditColor() const { return m_textEditColor; }
    void updateTheme();

    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;

    virtual void resetAllProperties();
    virtual void didResetProperties() {}
    // At least one of the panel's reset buttons is visible.
    virtual bool canBeReset() const;
    void setCanBeReset(bool canBeReset) { m_canBeReset = canBeReset; }
    // The banded backdrop behind a group of the panel's rows; none where the panel has none.
    BandedPropertyView* bandedView() const { return m_bandedView; }
    void showTutorial();

    // The status of a selection of n clips named `base`: "", the name, "... and 1 other", "... and n others".
    static QString statusForSelection(std::string const& base, int count);

    // Called when the status line changes and when whether the panel can be reset may have changed.
    void onStatusChanged(std::function<void()> follower) { m_statusFollowers.push_back(std::move(follower)); }

protected:
    // A reset button of the panel (at most eight): it resets one property and shows only while that
    // property differs from its default.
    void addResetButton(QAbstractButton* button, CocoaProperty* property);
    // The reset button of a row, named after the key ("opacityPropertyReset"), hidden at the default.
    QToolButton* makeResetButton(QString const& key, CocoaProperty* property);
    void adjustTextForCallout();
    // One row of the panel's grid: a label, a slider over [minimum, maximum] when asked for, a field
    // with those limits and a reset button. The controls are named after the key ("opacityProperty",
    // "opacityPropertySlider", "opacityPropertyReset"). The transformer is looked up by name.
    BoundField* addNumberRow(QString const& label, QString const& key, CocoaProperty* property,
                             QString const& transformer, std::optional<double> minimum,
                             std::optional<double> maximum, int decimals, bool slider);
    QGridLayout* grid();
    // A colour row: a label, the swatch grid and the masked well side by side, bound to the colour
    // property (see ColorBindings.h), and a reset button.
    ColorControls addColorRow(QString const& label, QString const& key, CocoaProperty* property,
                              QString const& maskName = "pui_CalloutFillPicker");
    // Starts a row of the grid with its label (named key + "Label"); answers the row.
    int addRowLabel(QString const& label, QString const& key);
    // The reset button of a row (named key + "Reset"), in its last column; hidden at the default.
    void addRowResetButton(QString const& key, CocoaProperty* property, int row);
    // The slider made by the last row that asked for one.
    BoundSlider* lastSlider() const { return m_lastSlider; }
    // The panel's banded backdrop behind the grid's rows from `firstRow` to `lastRow`, placed again
    // whenever the grid is laid out: its top pair of lines at the top location, just above the rows.
    // With a bottom location the band is that tall and centred on the rows; without one it reaches
    // the panel's bottom edge, the bottom location following the view's height.
    BandedPropertyView* addBandedView(int firstRow, int lastRow, int topLocation,
                                      std::optional<int> bottomLocation);
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

    QList<QPointer<QAbstractButton>> m_resetButtonArray;

private:
    std::shared_ptr<AbstractPropertiesController> m_propertiesModelController;
    std::unique_ptr<PropertyMessageRelay> m_relay;
    int m_useCount = 0;
    bool m_canBeReset = false;
    QString m_selectionStatus;
    bool m_lastChangeAllKeyframesState = false;
    QColor m_textEditColor = Qt::white;
    QRect m_originalFrame;
    PropertyList m_properties;
    std::vector<CocoaProperty*> m_propertiesArray;
    QString m_name;
    bool m_activePanel = false;
    QGridLayout* m_grid = nullptr;
    BoundSlider* m_lastSlider = nullptr;
    std::vector<std::function<void()>> m_statusFollowers;
    BandedPropertyView* m_bandedView = nullptr;
    int m_bandFirstRow = 0;
    int m_bandLastRow = 0;
    std::optional<int> m_bandBottomLocation;
    void placeBandedView();
};

} // namespace VtEditor
