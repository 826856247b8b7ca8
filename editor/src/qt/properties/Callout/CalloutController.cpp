/*
 * Builds the callout inspector for a given layout name and carries out its restyling and resets.
 * Most controls are bound to properties created in the constructor, so their edits and refreshes
 * run through those. The style chooser is not bound: it is refreshed by hand from the selected
 * drawing, and a choice in it loads a template and runs a command per matching callout. The arrow
 * reset button is likewise kept current by hand, from whether the dash and the two end shapes are
 * at their defaults. Controls a layout lacks stay null, which is why the methods test them before
 * use.
 */
#include "editor/qt/properties/Callout/CalloutController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/commands/ChangeCalloutStyleCmd.h"
#include "editor/core/commands/ChangeShapeStyleCmd.h"
#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/annotations/CalloutFinderMediaDispatcher.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/BoundPopUp.h"
#include "editor/qt/properties/CocoaCalloutProperty.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/PropertiesTheme.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Settings.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "vtbase/platform/PropertyDictionary.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

namespace VtEditor {

namespace {

using CalloutNames = PropertyDefaultsRegistry;

// Looks the text up under "Properties". Pop-up items must pass through here before they reach
// addPopUpRow, which translates the row label itself but takes the items as they are.
QString calloutPanelText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

// Loaded on first use and kept for the rest of the run. It serves the frequent chooser refresh,
// whereas the restyling methods below read the same plist anew on each call.
VtMediaLib::Settings const& calloutPanelIndices() {
    static std::unique_ptr<VtMediaLib::Settings> const indices =
        VtMediaLib::Settings::create("calloutindices.plist");
    return *indices;
}

// The style chooser's items of a family, by template index.
std::vector<std::pair<int, char const*>> calloutStyleItems(std::string const& type) {
    // The numbers must agree with the "index" entries of calloutindices.plist for the family. They
    // restart per family: 2 is Ellipse for shapes but Thought Bubble for callouts. The chooser
    // works by these tags and not by position, so the order of the items is free.
    if (type == "Shape")
        return {{0, "Rectangle"}, {1, "Rounded Rectangle"}, {2, "Ellipse"}};
    return {{0, "Speech Bubble"},
            {1, "Square Bubble"},
            {2, "Thought Bubble"},
            {3, "Rounded Rectangle"},
            {4, "Ellipse"}};
}

} // namespace

CalloutController::CalloutController(std::shared_ptr<AbstractPropertiesController> controller,
                                     QString const& nibName)
    : PropertyPanelController(std::move(controller), nibName),
      m_fillColorProperty(
          makeCalloutProperty(CalloutNames::fillColorParameterName, CocoaProperty::e_PropertyTypeColor)),
      m_fillColorStyleProperty(makeCalloutProperty(CalloutNames::fillColorStyleParameterName,
                                                   CocoaProperty::e_PropertyTypeString)),
      m_fillOpacityProperty(
          makeCalloutProperty(CalloutNames::fillOpacityParameterName, CocoaProperty::e_PropertyTypeDouble)),
      m_strokeColorProperty(
          makeCalloutProperty(CalloutNames::strokeColorParameterName, CocoaProperty::e_PropertyTypeColor)),
      m_strokeStyleProperty(
          makeCalloutProperty(CalloutNames::strokeStyleParameterName, CocoaProperty::e_PropertyTypeString)),
      m_strokeWidthProperty(
          makeCalloutProperty(CalloutNames::strokeWidthParameterName, CocoaProperty::e_PropertyTypeDouble)),
      m_strokeOpacityProperty(
          makeCalloutProperty(CalloutNames::strokeOpacityParameterName, CocoaProperty::e_PropertyTypeDouble)),
      m_opacityProperty(new VisualMediaProperty(this, CalloutNames::opacityParameterName,
                                                CocoaProperty::e_PropertyTypeDouble, 1.0)),
      m_radiusProperty(
          makeCalloutProperty(CalloutNames::radiusParameterName, CocoaProperty::e_PropertyTypeDouble)),
      m_headStyleProperty(
          makeCalloutProperty(CalloutNames::headStyleParameterName, CocoaProperty::e_PropertyTypeString)),
      m_tailStyleProperty(
          makeCalloutProperty(CalloutNames::tailStyleParameterName, CocoaProperty::e_PropertyTypeString)) {
    // This property is not made by makeCalloutProperty, so the parenting and registration done
    // there are repeated here.
    m_opacityProperty->setParent(this);
    addPropertyObject(m_opacityProperty);

    // The five layouts, top down. Each holds what its callouts have; a control a layout lacks stays absent.
    bool const callout = nibName == "CalloutPanel";
    // "BlurPanel" matches none of the four flags, so it skips the conditional rows below and ends
    // up with the opacity row alone.
    bool const shape = nibName == "ShapePanel";
    bool const arrow = nibName == "ArrowPanel";
    bool const highlight = nibName == "HighlightPanel";
    if (callout || shape)
        addStyleChooser(callout ? "Callout" : "Shape");
    if (callout || shape || arrow || highlight) {
        ColorControls const fill = addColorRow("Fill", "fillColorProperty", m_fillColorProperty);
        m_fillColorGrid = fill.grid;
        m_maskedFillWell = fill.well;
    }
    // Item order matters here: a bound pop-up writes the item's position, and position 1 must stay
    // Gradient because the gradient check further down tests for 1.
    if (callout || shape)
        m_fillColorStyle_PopUpButton = addPopUpRow(
            "Fill Style", "fillColorStyleProperty", {calloutPanelText("Solid"), calloutPanelText("Gradient")},
            m_fillColorStyleProperty, "FillStyleToHasGradientTransformer");
    // Shown in percent and stored as a fraction, so 50 in the field is 0.5 in the property.
    if (callout || shape || highlight)
        addNumberRow("Fill Opacity", "fillOpacityProperty", m_fillOpacityProperty,
                     "ScaleByOneHundredTransformer", 0.0, 100.0, 0, true);
    if (callout || shape || arrow) {
        ColorControls const outline =
            addColorRow("Outline", "strokeColorProperty", m_strokeColorProperty, "pui_CalloutOutlinePicker");
        m_outlineColorGrid = outline.grid;
        m_maskedStrokeWell = outline.well;
        // No transformer is named, so the field shows the width as the property holds it, unlike
        // the opacity rows.
        addNumberRow("Outline Width", "strokeWidthProperty", m_strokeWidthProperty, {}, 0.0, 100.0, 1, true);
        // The positions of these items are the numbers StrokeStyleTransformer works with; a new
        // dash has to be added in both places.
        QStringList const dashes = {calloutPanelText("Solid"), calloutPanelText("Dash"),
                                    calloutPanelText("Dot"), calloutPanelText("Dash Dot"),
                                    calloutPanelText("Dash Dot Dot")};
        BoundPopUp* const dash = addPopUpRow("Outline Style", "strokeStyleProperty", dashes,
                                             m_strokeStyleProperty, "StrokeStyleTransformer");
        // Qt calls slots in the order they were connected. The pop-up connected its own write in
        // its constructor, so the property already has the new dash when changeArrowStyles
        // compares it with the default.
        connect(dash, &QComboBox::activated, this, [this] { changeArrowStyles(); });
        addNumberRow("Outline Opacity", "strokeOpacityProperty", m_strokeOpacityProperty,
                     "ScaleByOneHundredTransformer", 0.0, 100.0, 0, true);
    }
    if (shape)
        addNumberRow("Corner Radius", "radiusProperty", m_radiusProperty, {}, 0.0, 1000.0, 1, true);
    if (arrow) {
        // Head and tail share this list, and its order has to match the numbers of
        // ArrowAnchorStyleTransformer.
        QStringList const ends = {calloutPanelText("Arrow"), calloutPanelText("Triangle"),
                                  calloutPanelText("Circle"), calloutPanelText("Diamond"),
                                  calloutPanelText("None")};
        for (auto const& [label, key, property] :
             {std::tuple{"Head", "headStyleProperty", m_headStyleProperty},
              std::tuple{"Tail", "tailStyleProperty", m_tailStyleProperty}}) {
            BoundPopUp* const end = addPopUpRow(label, key, ends, property, "ArrowAnchorStyleTransformer");
            connect(end, &QComboBox::activated, this, [this] { changeArrowStyles(); });
        }
        m_resetHeadStrokeTailButton = new QPushButton(calloutPanelText("Reset Arrow Style"), this);
        m_resetHeadStrokeTailButton->setObjectName("resetHeadStrokeTail");
        m_resetHeadStrokeTailButton->setAccessibleName("resetHeadStrokeTail");
        m_resetHeadStrokeTailButton->setFocusPolicy(Qt::StrongFocus);
        // Starts disabled and is switched on by changeArrowStyles once one of the three styles
        // differs from its default.
        m_resetHeadStrokeTailButton->setEnabled(false);
        connect(m_resetHeadStrokeTailButton, &QPushButton::clicked, this, [this] { resetHeadStrokeTail(); });
        grid()->addWidget(m_resetHeadStrokeTailButton, grid()->rowCount(), 1, 1, 2, Qt::AlignLeft);
    }
    // Taken before the opacity row is added, so that it is the index of that row and the band
    // below can start there.
    int const opacityRow = grid()->rowCount();
    addNumberRow("Opacity", "opacityProperty", m_opacityProperty, "ScaleByOneHundredTransformer", 0.0, 100.0,
                 0, true);
    // The clip's own opacity stands apart from the drawing's settings, on a band to the panel's bottom.
    addBandedView(opacityRow, opacityRow, 160, std::nullopt);
    // The dash and end shape rows' own resets also settle the arrow style reset and the chooser.
    for (char const* key : {"strokeStyleProperty", "headStyleProperty", "tailStyleProperty"})
        if (auto* reset = findChild<QAbstractButton*>(QString(key) + "Reset"))
            connect(reset, &QAbstractButton::clicked, this, [this] { didResetProperties(); });

    // The swatches and the fill well show a gradient while the fill is one.
    if (m_fillColorGrid || m_maskedFillWell) {
        ValueTransformer const* const hasGradient =
            ValueTransformer::valueTransformerForName("FillStyleToHasGradientTransformer");
        auto const follow = [this, hasGradient] {
            QVariant const value = m_fillColorStyleProperty->value();
            // The marker test comes first because a marker stands for differing values or no
            // selection, not for a style word. In both cases the swatches and the well show a
            // plain fill.
            bool const gradient =
                !CocoaProperty::isMarker(value) && hasGradient->transformedValue(value).toInt() == 1;
            if (m_fillColorGrid)
                m_fillColorGrid->setHasGradient(gradient);
            if (m_maskedFillWell)
                m_maskedFillWell->setHasGradient(gradient);
        };
        m_fillColorStyleProperty->onValueChanged(this, follow);
        // Sets the starting state, since the handler just registered runs on later changes.
        follow();
    }
    // Done after the last row, because the height hint depends on the rows the layout received.
    resize(307, sizeHint().height());
}

CalloutController::~CalloutController() = default;

// Called from the constructor's initialiser list, before the other members are all set. It may
// therefore rely on the base class, which is complete by then, but must not touch members of this
// class.
CocoaCalloutProperty* CalloutController::makeCalloutProperty(std::string const& name, int type) {
    auto* property = new CocoaCalloutProperty(this, name, type);
    property->setParent(this);
    addPropertyObject(property);
    return property;
}

// Appends a row below the existing ones: label in column 0, pop-up over columns 1 and 2, then the
// reset button. The key becomes the pop-up's object name, and with "Label" added that of the
// title, so it has to be unique within the panel.
BoundPopUp* CalloutController::addPopUpRow(QString const& label, QString const& key, QStringList const& items,
                                           CocoaProperty* property, QString const& transformer) {
    QGridLayout* layout = grid();
    int const row = layout->rowCount();
    auto* title = new QLabel(calloutPanelText(label.toStdString().c_str()), this);
    title->setObjectName(key + "Label");
    layout->addWidget(title, row, 0);
    auto* popUp =
        new BoundPopUp(key, items, property, ValueTransformer::valueTransformerForName(transformer), this);
    layout->addWidget(popUp, row, 1, 1, 2);
    addRowResetButton(key, property, row);
    return popUp;
}

void CalloutController::addStyleChooser(std::string const& type) {
    QGridLayout* layout = grid();
    int const row = layout->rowCount();
    auto* title = new QLabel(calloutPanelText("Style"), this);
    title->setObjectName("fillStylePopUpButtonLabel");
    layout->addWidget(title, row, 0);
    m_fillStyle_PopUpButton = new QComboBox(this);
    m_fillStyle_PopUpButton->setObjectName("fillStylePopUpButton");
    m_fillStyle_PopUpButton->setAccessibleName("fillStylePopUpButton");
    m_fillStyle_PopUpButton->setFocusPolicy(Qt::StrongFocus);
    PropertiesTheme::useThemeKey(m_fillStyle_PopUpButton, PropertiesTheme::valueKey);
    for (auto const& [tag, name] : calloutStyleItems(type))
        m_fillStyle_PopUpButton->addItem(calloutPanelText(name), tag);
    // Qt selects the first item added to an empty combo box. Clearing that keeps the chooser from
    // naming a style before updateCalloutStyle has looked at the selection.
    m_fillStyle_PopUpButton->setCurrentIndex(-1);
    // Listens to activated, which Qt sends for user choices and not for setCurrentIndex, so
    // refreshing the chooser never restyles a callout. The type is captured by copy because the
    // reference does not outlive this call.
    connect(m_fillStyle_PopUpButton, &QComboBox::activated, this, [this, type](int index) {
        int const tag = m_fillStyle_PopUpButton->itemData(index).toInt();
        if (type == "Shape")
            changeShapeStyle(tag);
        else
            changeCalloutStyle(tag);
    });
    layout->addWidget(m_fillStyle_PopUpButton, row, 1, 1, 2);
}

// --- showing the style -------------------------------------------------------------------------------------

void CalloutController::commandHistoryChangedPropertyMessage() {
    // Undo and redo can change the kind of a drawing. The chooser has no property to tell it so,
    // hence the extra refresh after the base class has handled the message.
    PropertyPanelController::commandHistoryChangedPropertyMessage();
    updateCalloutStyle();
}

void CalloutController::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const& state) {
    PropertyPanelController::adjustUserInterfaceToPlayheadPropertyMessage(state);
    updateCalloutStyle();
}

void CalloutController::updateCalloutStyle() {
    if (!m_fillStyle_PopUpButton || !modelController() || !modelController()->selectedObjects())
        return;
    // Clips without a callout are passed over, and the first one with a callout settles the
    // choice, even if later ones have another style.
    for (auto const& clip : modelController()->selectedObjects()->selectedMediaList(true)) {
        CalloutFinderMediaDispatcher finder;
        clip->receiveDispatcher(&finder);
        if (!finder.callout())
            continue;
        auto const drawing = finder.callout()->vectorNode()->value();
        // A missing drawing, or a kind the plist does not list, gives -1. No item carries that
        // tag, so findData also returns -1 and the chooser goes blank.
        int const tag = drawing ? calloutPanelIndices().subValue(drawing->kind(), "index", -1) : -1;
        m_fillStyle_PopUpButton->setCurrentIndex(m_fillStyle_PopUpButton->findData(tag));
        return;
    }
}

// --- restyling ---------------------------------------------------------------------------------------------

CalloutController::Template CalloutController::vectorNodeForAnnotationOfType(std::string const& type,
                                                                             int tag) const {
    std::shared_ptr<VtBase::platform::PropertyDictionary const> const indices =
        VtBase::platform::PropertyDictionary::readFile(VtBase::platform::resourcesDirectory() /
                                                       "calloutindices.plist");
    if (!indices)
        return Template();
    for (std::string const& kind : indices->keys()) {
        auto const entry = indices->dictionaryValue(kind);
        // Type and index must both match, as the families reuse the same numbers: tag 1 is Rounded
        // Rectangle under "Shape" and Square Bubble under "Callout".
        if (!entry || entry->stringValue("type") != type || entry->int32Value("index") != tag)
            continue;
        std::optional<std::string> const file = entry->stringValue("template");
        // A matching entry without a template file ends the search; later entries are not tried.
        if (!file)
            return Template();
        std::filesystem::path const path =
            std::filesystem::path(SharedAnnotationProvider::pathForAnnotationsBinTemplatesInBundle()) / *file;
        std::ifstream stream(path, std::ios::binary);
        try {
            // Thrown inside the try so that a file that cannot be opened takes the same path as
            // one that cannot be parsed: a log entry with the path, then an empty template.
            if (!stream)
                throw std::runtime_error("the file cannot be opened");
            return Template(VtMediaLib::VectorNodeParser::create()->parse(
                stream, std::weak_ptr<VtMediaLib::ThreadSafe const>(modelController()->project())));
        } catch (std::exception const& error) {
            VtLog::error("the style template ", path.string(), " cannot be read: ", error.what());
            return Template();
        }
    }
    return Template();
}

void CalloutController::changeStyleOfSelectedCalloutsOfType(std::string const& type, Template const& drawing,
                                                            CommandGenerator const& commandGenerator) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = modelController()->project();
    std::shared_ptr<VtBase::platform::PropertyDictionary const> const indices =
        VtBase::platform::PropertyDictionary::readFile(VtBase::platform::resourcesDirectory() /
                                                       "calloutindices.plist");
    // An empty drawing stops here, so a template that could not be read leaves the callouts and
    // the undo history as they were.
    if (!drawing || !project || !indices)
        return;
    bool first = true;
    for (auto const& clip : modelController()->selectedObjects()->selectedMediaList(true)) {
        CalloutFinderMediaDispatcher finder;
        clip->receiveDispatcher(&finder);
        if (!finder.callout())
            continue;
        // The family is judged by the clip's present drawing. In a mixed selection, an arrow next
        // to two shapes for example, callouts of other types keep their look.
        auto const own = finder.callout()->vectorNode()->value();
        auto const entry = own ? indices->dictionaryValue(own->kind()) : nullptr;
        if (!entry || entry->stringValue("type") != type)
            continue;
        // A command that does not execute is skipped before the combining and leaves the flag
        // alone, so it never causes a merge. If the first of three fails, the second starts the
        // undo step and the third joins it, with one combine in all.
        if (!project->zuExecute(commandGenerator(finder.callout(), drawing, {})))
            continue;
        // Every callout's change joins the first: one undo step.
        if (!first)
            project->combineLastCommands();
        first = false;
    }
}

void CalloutController::changeShapeStyle(int tag) {
    changeStyleOfSelectedCalloutsOfType(
        "Shape", vectorNodeForAnnotationOfType("Shape", tag),
        [](auto const& callout, Template const& drawing, std::vector<std::string> const& names) {
            return ChangeShapeStyleCmd::create(callout, drawing, names);
        });
    // Needed even when nothing was changed: the user's click has already moved the chooser, and
    // this sets it back to the style the callout really has.
    updateCalloutStyle();
}

void CalloutController::changeCalloutStyle(int tag) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = modelController()->project();
    // The bin is null without a project, but then changeStyleOfSelectedCalloutsOfType returns
    // before it calls the generator, so no command is made with it.
    auto const bin = project ? project->actionBin() : nullptr;
    changeStyleOfSelectedCalloutsOfType(
        "Callout", vectorNodeForAnnotationOfType("Callout", tag),
        [bin](auto const& callout, Template const& drawing, std::vector<std::string> const&) {
            return ChangeCalloutStyleCmd::create(callout, drawing, bin);
        });
    updateCalloutStyle();
}

// --- arrow style and resets --------------------------------------------------------------------------------

void CalloutController::changeArrowStyles() {
    // True as soon as one of the three differs: with default ends and a changed dash the reset is
    // offered. Layouts without the button still update the flag.
    m_canResetArrowStyle =
        !(m_headStyleProperty->equalsDefaultValue() && m_strokeStyleProperty->equalsDefaultValue() &&
          m_tailStyleProperty->equalsDefaultValue());
    if (m_resetHeadStrokeTailButton)
        m_resetHeadStrokeTailButton->setEnabled(m_canResetArrowStyle);
}

// The three resets each recompute the flag through didResetProperties, and after the first one it
// may still be true because of the other two. The flag and button are therefore cleared at the
// end, after the last recomputation.
void CalloutController::resetHeadStrokeTail() {
    resetHeadStyle();
    resetStrokeStyle();
    resetTailStyle();
    m_canResetArrowStyle = false;
    if (m_resetHeadStrokeTailButton)
        m_resetHeadStrokeTailButton->setEnabled(false);
}

// Works from the current property values, so it must be called after the reset has been made, not
// before.
void CalloutController::didResetProperties() {
    changeArrowStyles();
    updateCalloutStyle();
}

// Resets of values that changeArrowStyles does not compare, such as this one, need no
// didResetProperties call. The dash, head and tail resets below do.
void CalloutController::resetFillColor() {
    m_fillColorProperty->resetValue();
}
void CalloutController::resetFillColorStyle() {
    m_fillColorStyleProperty->resetValue();
}
void CalloutController::resetFillOpacity() {
    m_fillOpacityProperty->resetValue();
}
void CalloutController::resetStrokeColor() {
    m_strokeColorProperty->resetValue();
}
// The value is reset first; in the other order the comparison with the default would still see the
// old dash and leave the arrow reset enabled.
void CalloutController::resetStrokeStyle() {
    m_strokeStyleProperty->resetValue();
    didResetProperties();
}
void CalloutController::resetHeadStyle() {
    m_headStyleProperty->resetValue();
    didResetProperties();
}
void CalloutController::resetTailStyle() {
    m_tailStyleProperty->resetValue();
    didResetProperties();
}
void CalloutController::resetStrokeWidth() {
    m_strokeWidthProperty->resetValue();
}
void CalloutController::resetStrokeOpacity() {
    m_strokeOpacityProperty->resetValue();
}
void CalloutController::resetOpacity() {
    m_opacityProperty->resetValue();
}
void CalloutController::resetRadius() {
    m_radiusProperty->resetValue();
}

} // namespace VtEditor
