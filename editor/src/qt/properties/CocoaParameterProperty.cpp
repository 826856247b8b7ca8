/*
 * Turns reads and writes of one named parameter into calls on a property parameter, picked by the
 * property's type. Outside a refresh a read makes the parameter anew; inside one,
 * keptValueForMedia makes it once per clip, unless keepsParameterForMedia refuses, and uses it
 * again until dropKeptReadings clears the map. The setters make a fresh parameter and return its
 * command without running it; the base class gathers and executes the commands. An empty parameter
 * means that the clip has no such value: a read then gives an invalid QVariant and a write gives
 * no command.
 */
#include "editor/qt/properties/CocoaParameterProperty.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuCommand.h"
#include "editor/core/project/CachedProjectState.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <stdexcept>

namespace VtEditor {

CocoaParameterProperty::CocoaParameterProperty(PropertyPanelController* panel, std::string parameterName,
                                               int type, QVariant defaultValue)
    : CocoaProperty(panel, type, std::move(defaultValue)), m_parameterName(std::move(parameterName)) {}

// The four getters answer empty here, so a type whose getter a subclass does not override reads as
// no value and yields no command, without an error.
std::shared_ptr<PropertyParameter<double>>
CocoaParameterProperty::doublePropertyParameterForMedia(MediaConstPtr const&) {
    return {};
}
std::shared_ptr<PropertyParameter<int>>
CocoaParameterProperty::intPropertyParameterForMedia(MediaConstPtr const&) {
    return {};
}
std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
CocoaParameterProperty::colorPropertyParameterForMedia(MediaConstPtr const&) {
    return {};
}
std::shared_ptr<PropertyParameter<std::string>>
CocoaParameterProperty::stringPropertyParameterForMedia(MediaConstPtr const&) {
    return {};
}

// Throws instead of returning an empty bin, so a subclass whose getters pass actionBin() on has to
// override it.
ActionBinPtr CocoaParameterProperty::actionBin() const {
    throw std::runtime_error("CocoaProperty::actionBin is an abstract method");
}

QColor CocoaParameterProperty::toQColor(VtMediaLib::Color const& colour) {
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

VtMediaLib::Color CocoaParameterProperty::toModelColor(QColor const& colour) {
    return VtMediaLib::Color(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

QVariant CocoaParameterProperty::valueForMedia(MediaConstPtr const& clip) {
    if (!clip) {
        VtLog::error("***In CocoaProperty::valueForMedia:media is NULL***");
        return {};
    }
    long long const time = playheadTime();
    return keepsReadings() ? keptValueForMedia(clip, time) : readValueForMedia(clip, time);
}

// Lets setValue skip a clip whose number would not change. The comparison is exact, not cut to the
// property's precision: 0.5 held against 0.5001 written still gives a command. Colours and texts
// are not compared and always count as different. The read goes past the kept parameters, since it
// serves a write.
bool CocoaParameterProperty::clipHoldsValue(MediaConstPtr const& clip, QVariant const& value) {
    if (!clip || (type() != e_PropertyTypeDouble && type() != e_PropertyTypeInt))
        return false;
    QVariant const held = readValueForMedia(clip, playheadTime());
    return held.isValid() && held.toDouble() == value.toDouble();
}

QVariant CocoaParameterProperty::readValueForMedia(MediaConstPtr const& clip, long long time) {
    switch (type()) {
    case e_PropertyTypeDouble:
        if (auto const parameter = doublePropertyParameterForMedia(clip))
            return parameter->valueAtGlobalTime(time);
        return {};
    case e_PropertyTypeAttributedString:
    case e_PropertyTypeString:
        if (auto const parameter = stringPropertyParameterForMedia(clip))
            return QString::fromStdString(parameter->valueAtGlobalTime(time));
        return {};
    case e_PropertyTypeColor:
        if (auto const parameter = colorPropertyParameterForMedia(clip))
            return toQColor(parameter->valueAtGlobalTime(time));
        return {};
    case e_PropertyTypeInt:
        if (auto const parameter = intPropertyParameterForMedia(clip))
            return parameter->valueAtGlobalTime(time);
        return {};
    default:
        throw std::logic_error("[CocoaProperty valueForMedia] unknown value for m_type");
    }
}

namespace {

// One overload per parameter type, so that readKeptParameter can be a single template; texts
// become QString and colours QColor, the same forms readValueForMedia returns.
QVariant shownParameterValue(double value) {
    return value;
}
QVariant shownParameterValue(int value) {
    return value;
}
QVariant shownParameterValue(std::string const& value) {
    return QString::fromStdString(value);
}
QVariant shownParameterValue(VtMediaLib::Color const& value) {
    return CocoaParameterProperty::toQColor(value);
}

// Reads through the kept parameter; a value that holds at every time is read once, at no time.
template <typename T>
QVariant readKeptParameter(std::shared_ptr<PropertyParameter<T>> const& parameter, QVariant& kept,
                           long long time) {
    if (!parameter)
        return {};
    // A parameter that varies is read at the given time on every call. The old kept value goes, so
    // that if the parameter later holds one value again, heldValue() is asked anew.
    if (!parameter->holdsOneValue()) {
        kept = QVariant();
        return shownParameterValue(parameter->valueAtGlobalTime(time));
    }
    // A parameter that holds 0.8 at every time fills kept with 0.8 on the first reading; after
    // later playhead moves the same 0.8 is returned without asking for the value again.
    if (!kept.isValid())
        kept = shownParameterValue(parameter->heldValue());
    return kept;
}

} // namespace

QVariant CocoaParameterProperty::keptValueForMedia(MediaConstPtr const& clip, long long time) {
    auto [entry, made] = m_keptParameters.try_emplace(clip.get());
    KeptParameter& kept = entry->second;
    if (made) {
        // Holding the clip keeps its address from being taken by another clip while the entry is
        // keyed by it.
        kept.clip = clip;
        // Asked once and kept with the entry. A parameter that comes back empty is kept as well,
        // so a clip without the value is not searched again at the next refresh.
        kept.kept = keepsParameterForMedia(clip);
        if (kept.kept) {
            switch (type()) {
            case e_PropertyTypeDouble:
                kept.number = doublePropertyParameterForMedia(clip);
                break;
            case e_PropertyTypeAttributedString:
            case e_PropertyTypeString:
                kept.text = stringPropertyParameterForMedia(clip);
                break;
            case e_PropertyTypeColor:
                kept.colour = colorPropertyParameterForMedia(clip);
                break;
            case e_PropertyTypeInt:
                kept.integer = intPropertyParameterForMedia(clip);
                break;
            default:
                break;
            }
        }
    }
    // Here the choice of parameter can depend on the playhead, as with the effect under it, so it
    // is looked up anew at every reading.
    if (!kept.kept)
        return readValueForMedia(clip, time);
    switch (type()) {
    case e_PropertyTypeDouble:
        return readKeptParameter(kept.number, kept.value, time);
    case e_PropertyTypeAttributedString:
    case e_PropertyTypeString:
        return readKeptParameter(kept.text, kept.value, time);
    case e_PropertyTypeColor:
        return readKeptParameter(kept.colour, kept.value, time);
    case e_PropertyTypeInt:
        return readKeptParameter(kept.integer, kept.value, time);
    default:
        throw std::logic_error("[CocoaProperty valueForMedia] unknown value for m_type");
    }
}

// forgetKeptReadings reaches this through the virtual call. Clearing the map also lets go of the
// clips that the entries hold.
void CocoaParameterProperty::dropKeptReadings() {
    CocoaProperty::dropKeptReadings();
    m_keptParameters.clear();
}

// The command is made for the current playhead and only returned; null tells addCommandToList that
// the clip takes no part in the edit.
ZuCommandPtr CocoaParameterProperty::setDoubleValueCmd(double value, MediaConstPtr const& clip) {
    auto const parameter = doublePropertyParameterForMedia(clip);
    return parameter
               ? parameter->commandToSetValueAtGlobalTime(value, playheadTime(), changeAllKeyFramesState())
               : nullptr;
}

ZuCommandPtr CocoaParameterProperty::setIntValueCmd(int value, MediaConstPtr const& clip) {
    auto const parameter = intPropertyParameterForMedia(clip);
    return parameter
               ? parameter->commandToSetValueAtGlobalTime(value, playheadTime(), changeAllKeyFramesState())
               : nullptr;
}

ZuCommandPtr CocoaParameterProperty::setColorValueCmd(QColor const& value, MediaConstPtr const& clip) {
    auto const parameter = colorPropertyParameterForMedia(clip);
    return parameter ? parameter->commandToSetValueAtGlobalTime(toModelColor(value), playheadTime(),
                                                                changeAllKeyFramesState())
                     : nullptr;
}

ZuCommandPtr CocoaParameterProperty::setStringValueCmd(QString const& value, MediaConstPtr const& clip) {
    auto const parameter = stringPropertyParameterForMedia(clip);
    return parameter ? parameter->commandToSetValueAtGlobalTime(value.toStdString(), playheadTime(),
                                                                changeAllKeyFramesState())
                     : nullptr;
}

ZuCommandPtr CocoaParameterProperty::setAttributedStringValueCmd(QString const& rtf,
                                                                 MediaConstPtr const& clip) {
    return setStringValueCmd(rtf, clip);
}

// Within setValue this throw ends in the error alert; from setValues or resetValue it reaches the
// caller.
ZuCommandPtr CocoaParameterProperty::setBoolValueCmd(bool, MediaConstPtr const&) {
    throw std::runtime_error("setBoolValueCmd not implemented");
}

// The lookups of the running refresh or write are lent as a plain pointer, which is null when none
// are open.
std::shared_ptr<PropertyParameter<double>>
MediaProperty::doublePropertyParameterForMedia(MediaConstPtr const& clip) {
    return PropertyParameterCreator<double>::createMediaPropertyParameter(
        clip, parameterName(), actionBin(), false, tmpCachedProjectState().get());
}

std::shared_ptr<PropertyParameter<std::string>>
MediaProperty::stringPropertyParameterForMedia(MediaConstPtr const& clip) {
    auto parameter = PropertyParameterCreator<std::string>::createMediaPropertyParameter(
        clip, parameterName(), actionBin(), false, tmpCachedProjectState().get());
    // The callout's drawing is tried only when the clip itself has no such text parameter, so the
    // clip's own one wins where both exist.
    if (!parameter) {
        if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
            parameter = PropertyParameterCreator<std::string>::createCalloutPropertyParameter(
                callout, parameterName(), actionBin(), false);
    }
    return parameter;
}

ActionBinPtr VisualMediaProperty::actionBin() const {
    return project()->actionBin();
}

ActionBinPtr AudioMediaProperty::actionBin() const {
    return project()->audioActionBin();
}

} // namespace VtEditor
