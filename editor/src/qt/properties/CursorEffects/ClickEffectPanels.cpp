/*
 * Gives every click effect panel a pre-click checkbox and a notice about unseen clicks, and adds
 * the style's own rows around them. The base controller creates the share property, the checkbox
 * and the label but places none of them; a style constructor adds its number and colour rows first
 * and then calls finishClickLayout. A click on the checkbox writes the maximum or a reset to the
 * share property, and the box is then redrawn from the property, which stays the only source of
 * its state. Between activatePanel and deactivatePanel the box also follows changes made
 * elsewhere.
 */
#include "editor/qt/properties/CursorEffects/ClickEffectPanels.h"

#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/properties/CocoaEffectProperty.h"
#include "krystreamdata/RecordingFiles.h"
#include "krystreamdata/UnseenInputFile.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/VisualFileMedia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace VtEditor {

namespace {

using Def = VtMediaLib::EffectDef;

QString localizedClickEffect(std::string const& name) {
    return QString::fromStdString(EffectNameLocalizer::localizedEffectName(name));
}

// Whether the clip is cut from a recording whose desktop did not let the recorder see the clicks, as
// the recording's own files say.
bool recordedWithoutClicks(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    // The filter must accept the clip before it is asked for its provider; a clip it turns down
    // counts as having its clicks.
    ScreenRecordingFilter filter;
    if (!filter.acceptsMedia(clip))
        return false;
    auto const provider = filter.screenMetaDataProvider();
    // Stays null when the provider is neither a screen movie nor a screen image, and the function
    // then answers false.
    VtMediaLib::VisualFileMedia const* file = nullptr;
    if (auto const* movie = dynamic_cast<VtMediaLib::ScreenVMFile const*>(provider.get()))
        file = movie->visualFileMedia();
    else if (auto const* image = dynamic_cast<VtMediaLib::ScreenIMFile const*>(provider.get()))
        file = image->visualFileMedia();
    if (!file)
        return false;
    // A recording joins a project as its folder; a movie taken out of one lies in it.
    std::filesystem::path folder = file->containerFileName();
    // The error_code form reports a missing or unreadable path as no directory instead of
    // throwing. With a path of talk/screen.mov, which is no directory, the folder becomes talk; a
    // path that is already the folder is kept.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    auto const unseen =
        KryStreamData::readUnseenInputFile((folder / KryStreamData::RecordingFiles::UnseenInput).string());
    // When the reader returns nothing the answer is false, so the notice appears only on positive
    // evidence.
    return unseen && unseen->clicks;
}

// The share of a click animation that plays after the click. A clip whose share the inspector never
// changed has no recorded former share; turning the pre-click part on for such a clip at the whole
// animation after the click would leave it there and the checkbox would spring back to off, so it
// takes the catalogue's default share instead.
class PostClickPercentProperty : public VisualEffectProperty {
public:
    // The catalogue is asked once here, and the result serves every clip the property is later
    // asked about.
    PostClickPercentProperty(PropertyPanelController* panel, std::string const& effectName)
        : VisualEffectProperty(panel, effectName, Def::click_postClickPercent, e_PropertyTypeDouble),
          m_catalogueDefault(catalogueDefault(effectName)) {}

    // Picks the default in three steps: a recorded value wins, then the catalogue's share for a
    // clip standing at the maximum, and otherwise an invalid QVariant, which says there is no
    // default. With a maximum of 100, an unrecorded clip at 100 gets the catalogue's share, while
    // one at 60 gets none.
    QVariant defaultValueForMedia(MediaConstPtr const& clip) override {
        QVariant const recorded = VisualEffectProperty::defaultValueForMedia(clip);
        if (recorded.isValid() || !clip)
            return recorded;
        QVariant const current = valueForMedia(clip);
        if (current.isValid() && isWholeMaximum(current.toDouble()))
            return m_catalogueDefault;
        return {};
    }

    // Compares without fractions, by the same rule the checkbox uses, so the two agree on when the
    // whole animation follows the click. For a maximum of 100, a share of 100.0 matches and 99.9,
    // cut to 99, does not.
    bool isWholeMaximum(double share) const { return std::trunc(share) == std::trunc(maxValue()); }

private:
    // Static because it runs in the constructor's initializer list, before m_catalogueDefault
    // exists. An effect or parameter the library does not know yields an invalid QVariant.
    static QVariant catalogueDefault(std::string const& effectName) {
        auto const& library = VtMediaLib::EffectLibrary::instance();
        auto const* def = library.effectDef(effectName);
        auto const* parameter = def ? library.paramDef(*def, Def::click_postClickPercent) : nullptr;
        if (!parameter)
            return {};
        // The pointer form of any_cast gives null when the default is held as another type, where
        // the reference form would throw.
        auto const* value = std::any_cast<double>(&parameter->defaultValue());
        return value ? QVariant(*value) : QVariant();
    }

    QVariant m_catalogueDefault;
};

} // namespace

// --- every click panel ----------------------------------------------------------------------------------

ClickEffectController::ClickEffectController(std::shared_ptr<AbstractPropertiesController> controller,
                                             std::string effectDefName, QString const& nibName,
                                             QString localizedEffectName)
    : CursorEffectController(std::move(controller), nibName, std::move(effectDefName),
                             std::move(localizedEffectName)) {
    // The name is read back through effectName() because the constructor's own argument has been
    // moved into the base class and can no longer be relied on.
    m_postClickPercentProperty = new PostClickPercentProperty(this, effectName());
    m_postClickPercentProperty->setParent(this);
    addPropertyObject(m_postClickPercentProperty);
    m_showEffectCheckbox = new QCheckBox(
        QString::fromStdString(Localizer::localizeString("Animate before the click", "Properties")), this);
    m_showEffectCheckbox->setObjectName("showEffectCheckbox");
    m_showEffectCheckbox->setAccessibleName("showEffectCheckbox");
    m_showEffectCheckbox->setFocusPolicy(Qt::StrongFocus);
    // The third state is needed to show differing shares; it also puts the mixed state into the
    // cycle a user's click goes through.
    m_showEffectCheckbox->setTristate(true);
    // Qt emits clicked for the user's action but not for setCheckState, so redrawing the box from
    // the property does not start another write.
    connect(m_showEffectCheckbox, &QCheckBox::clicked, this, [this] { togglePreClick(); });
    m_noClicksLabel =
        new QLabel(QString::fromStdString(Localizer::localizeString(
                       "This recording has no clicks: it was made on a Wayland desktop, which does not let a "
                       "program see the mouse buttons.",
                       "Properties")),
                   this);
    m_noClicksLabel->setObjectName("noClicksLabel");
    m_noClicksLabel->setWordWrap(true);
    m_noClicksLabel->setTextFormat(Qt::PlainText);
    // Hidden until setMedia finds a selected recording that needs the explanation.
    m_noClicksLabel->hide();
    // The subscription lasts longer than a single activation, so m_observing decides whether a
    // change reaches the checkbox.
    m_postClickPercentProperty->onValueChanged(this, [this] {
        if (m_observing)
            adjustCheckboxToProperty(m_showEffectCheckbox, m_postClickPercentProperty);
    });
}

ClickEffectController::~ClickEffectController() = default;

// Each widget takes the next free row and spans four columns, the width of a control row with its
// reset button. Call it once, after the style's own rows, because the row numbers come from what
// the grid already holds.
void ClickEffectController::finishClickLayout() {
    grid()->addWidget(m_showEffectCheckbox, grid()->rowCount(), 0, 1, 4);
    grid()->addWidget(m_noClicksLabel, grid()->rowCount(), 0, 1, 4);
    finishLayout();
}

void ClickEffectController::showWhyNoClicks() {
    bool without = false;
    // One affected recording is enough. Once it is found, the short-circuit keeps the remaining
    // clips' files from being read.
    for (auto const& clip : modelController()->selection().selectedMediaList(true))
        without = without || recordedWithoutClicks(clip);
    // isVisibleTo tells whether the label would show if the panel did. Plain isVisible is false
    // for everything in a panel that is not on screen yet, and setMedia can run at that time.
    if (without == m_noClicksLabel->isVisibleTo(this))
        return;
    m_noClicksLabel->setVisible(without);
    // The height is taken anew only when the label appears or disappears; the width stays as it
    // is.
    resize(width(), sizeHint().height());
}

void ClickEffectController::adjustCheckboxToProperty(QCheckBox* checkbox, CocoaProperty* property) {
    if (!checkbox)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=checkbox");
    if (!property)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=property");
    QVariant const value = property->value();
    auto const* effect = dynamic_cast<CocoaEffectProperty*>(property);
    // Besides a marker, a value that is no number and a property without a maximum also give the
    // mixed state, as neither can be compared.
    if (CocoaProperty::isMarker(value) || !value.canConvert<double>() || !effect) {
        checkbox->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // With a maximum of 100, a share of 70 shows the box on and 100 shows it off; 99.6 is cut to
    // 99 and still counts as on.
    auto const whole = [](double number) { return static_cast<long long>(std::trunc(number)); };
    checkbox->setCheckState(whole(value.toDouble()) != whole(effect->maxValue()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

// Reads the state the box has after the click, so it must run before the box is redrawn from the
// property.
void ClickEffectController::adjustPropertyToCheckbox(CocoaProperty* property, QCheckBox* checkbox) {
    if (!property)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=property");
    if (!checkbox)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=checkbox");
    if (checkbox->checkState() == Qt::Unchecked) {
        // Only an effect property knows its maximum; any other kind is left unchanged when the box
        // is off.
        if (auto const* effect = dynamic_cast<CocoaEffectProperty*>(property))
            property->setValue(effect->maxValue());
        return;
    }
    property->resetValue();
}

void ClickEffectController::togglePreClick() {
    // The box moves on from on to off, from off to mixed and from mixed to on; the shares then decide
    // what it shows.
    adjustPropertyToCheckbox(m_postClickPercentProperty, m_showEffectCheckbox);
    // Replaces the state the click left behind. A click on a mixed or unchecked box asks for a
    // reset, and the shares that result may call for another state than the one Qt moved to. The
    // direct call also covers a panel that is not observing and a write that changes nothing.
    adjustCheckboxToProperty(m_showEffectCheckbox, m_postClickPercentProperty);
}

void ClickEffectController::resetPostClickPercent() {
    m_postClickPercentProperty->resetValue();
}

// The base class takes the clip and effect first; the notice then looks at the whole selection,
// not just at this clip.
void ClickEffectController::setMedia(std::shared_ptr<VtMediaLib::Media const> clip,
                                     std::shared_ptr<VtMediaLib::Effect const> effect) {
    CursorEffectController::setMedia(std::move(clip), std::move(effect));
    showWhyNoClicks();
}

void ClickEffectController::activatePanel() {
    CursorEffectController::activatePanel();
    // Changes made while the panel was inactive were ignored, so the box is brought up to date
    // right after observing begins.
    m_observing = true;
    adjustCheckboxToProperty(m_showEffectCheckbox, m_postClickPercentProperty);
}

void ClickEffectController::deactivatePanel() {
    // Cleared before the base class runs, so a value change during its deactivation no longer
    // touches the checkbox.
    m_observing = false;
    CursorEffectController::deactivatePanel();
}

// --- the styles
// ---------------------------------------------------------------------------------------------

ClickColouredStyleController::ClickColouredStyleController(
    std::shared_ptr<AbstractPropertiesController> controller, std::string effectDefName,
    QString const& nibName, QString localizedEffectName)
    : ClickEffectController(std::move(controller), std::move(effectDefName), nibName,
                            std::move(localizedEffectName)) {
    // The second entry of each line is the key by which the reset methods and colorProperty find
    // the property again. A reset with an unknown key does nothing, so renaming a key here means
    // renaming it there too. The last entry is the number of decimals shown.
    addEffectControls(
        {{"Color", "colorProperty", Def::click_colorParameterName, Shown::Colour, 0},
         {"Opacity", "colorOpacityProperty", Def::click_colorParameterAlphaComponent, Shown::Percent, 0},
         {"Radius", "radiusProperty", Def::click_radiusParameterName, Shown::Number, 0},
         {"Scale", "scaleProperty", Def::click_scaleParameterName, Shown::Number, 2},
         {"Duration", "clickDurationProperty", Def::click_clickDuration, Shown::Number, 2}});
    // Has to follow the rows above, since the checkbox goes below whatever the grid holds by now.
    finishClickLayout();
}

CocoaProperty* ClickColouredStyleController::colorProperty() const {
    // The lookup gives null when no property has this key.
    return property("colorProperty");
}

ClickPlainStyleController::ClickPlainStyleController(std::shared_ptr<AbstractPropertiesController> controller,
                                                     std::string effectDefName, QString const& nibName,
                                                     QString localizedEffectName)
    : ClickEffectController(std::move(controller), std::move(effectDefName), nibName,
                            std::move(localizedEffectName)) {
    // The same keys as in the coloured style, without the two colour entries; this style's reset
    // methods depend on them.
    addEffectControls({{"Radius", "radiusProperty", Def::click_radiusParameterName, Shown::Number, 0},
                       {"Scale", "scaleProperty", Def::click_scaleParameterName, Shown::Number, 2},
                       {"Duration", "clickDurationProperty", Def::click_clickDuration, Shown::Number, 2}});
    finishClickLayout();
}

// The effect name is copied, not moved, into the base call: it is used twice in one argument list,
// whose evaluation order C++ leaves open, so a move could empty it before it is localized. The
// other four styles do the same.
ClickRingsController::ClickRingsController(std::shared_ptr<AbstractPropertiesController> controller,
                                           std::string effectDefName)
    : ClickColouredStyleController(std::move(controller), effectDefName, "ClickRings",
                                   localizedClickEffect(effectDefName)) {}

ClickTargetController::ClickTargetController(std::shared_ptr<AbstractPropertiesController> controller,
                                             std::string effectDefName)
    : ClickColouredStyleController(std::move(controller), effectDefName, "ClickTarget",
                                   localizedClickEffect(effectDefName)) {}

ClickScopeController::ClickScopeController(std::shared_ptr<AbstractPropertiesController> controller,
                                           std::string effectDefName)
    : ClickColouredStyleController(std::move(controller), effectDefName, "ClickScope",
                                   localizedClickEffect(effectDefName)) {}

// Ripple and warp build on the plain style, so their panels have no colour row and no colour
// property.
ClickRippleController::ClickRippleController(std::shared_ptr<AbstractPropertiesController> controller,
                                             std::string effectDefName)
    : ClickPlainStyleController(std::move(controller), effectDefName, "ClickRipple",
                                localizedClickEffect(effectDefName)) {}

ClickWarpController::ClickWarpController(std::shared_ptr<AbstractPropertiesController> controller,
                                         std::string effectDefName)
    : ClickPlainStyleController(std::move(controller), effectDefName, "ClickWarp",
                                localizedClickEffect(effectDefName)) {}

// --- the ten panels
// -------------------------------------------------------------------------------------------

#define VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(Name, Style, definition)                                        \
    Name##Controller::Name##Controller(std::shared_ptr<AbstractPropertiesController> controller)             \
        : Style##Controller(std::move(controller), effectName()) {}                                          \
    std::string const& Name##Controller::effectName() {                                                      \
        return Def::definition;                                                                              \
    }
// This line, for example, defines LeftClickRingsController, whose constructor passes
// Def::leftClickRingsEffectName to ClickRingsController. effectName() is called there before any
// base class is constructed, which is allowed because this one is static; it hides the inherited
// accessor of the same name.
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(LeftClickRings, ClickRings, leftClickRingsEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(RightClickRings, ClickRings, rightClickRingsEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(LeftClickRipple, ClickRipple, leftClickRippleEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(RightClickRipple, ClickRipple, rightClickRippleEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(LeftClickWarp, ClickWarp, leftClickWarpEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(RightClickWarp, ClickWarp, rightClickWarpEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(LeftClickTarget, ClickTarget, leftClickTargetEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(RightClickTarget, ClickTarget, rightClickTargetEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(LeftClickScope, ClickScope, leftClickScopeEffectName)
VT_CLICK_EFFECT_PANEL_IMPLEMENTATION(RightClickScope, ClickScope, rightClickScopeEffectName)
#undef VT_CLICK_EFFECT_PANEL_IMPLEMENTATION

} // namespace VtEditor
