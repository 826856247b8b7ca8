/*
 * Gives scripts an effect object on a clip and turns the values they set into parameter commands
 * of the project's action layer. A property writer converts and range-checks the script's value,
 * then the setters gather name and value pairs for setParameters, which drops those already held
 * and runs the rest as one change. The object shares the clip's AppleScriptMedia by reference, so
 * path, first tick and project are read from there at each call. The clip's own list decides which
 * effects get such an object, by asking filterNamed.
 */
#include "editor/qt/scripting/AppleScriptFilter.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

// A null answer is an ordinary result: AppleScriptMedia::filters leaves such an effect out of the
// script's list.
std::shared_ptr<AppleScriptFilter>
AppleScriptFilter::filterNamed(std::string const& name,
                               std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                               AppleScriptMedia& media) {
    if (name == VtMediaLib::EffectDef::dropShadowEffectName)
        return std::make_shared<AppleScriptDropShadow>(effect, media);
    return nullptr;
}

namespace {

AppleScriptIds<VtMediaLib::GenericEffect>& filterIds() {
    static AppleScriptIds<VtMediaLib::GenericEffect> ids;
    return ids;
}

} // namespace

// The id is taken from m_effect, not from the parameter, which has been moved from by then; this
// relies on m_effect being declared before m_id.
AppleScriptFilter::AppleScriptFilter(std::shared_ptr<VtMediaLib::GenericEffect const> effect,
                                     AppleScriptMedia& media)
    : m_media(media), m_effect(std::move(effect)), m_id(filterIds().idFor(m_effect)) {}

std::string AppleScriptFilter::name() const {
    VtLog::debug("Asked for name");
    return std::string();
}

// The comparison is exact. An unknown parameter name gives false, so the value counts as a change
// and goes on to the command.
bool AppleScriptFilter::holds(std::string const& name, double value) const {
    auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(m_effect.get(), name);
    return parameter &&
           m_effect->parameterValueAtTime(
               parameter, VtMediaLib::SafeRational(m_media.media()->trackRange().start())) == value;
}

void AppleScriptFilter::setParameter(std::string const& name, double value) {
    setParameters({{name, value}});
}

void AppleScriptFilter::setParameters(std::vector<std::pair<std::string, double>> const& values) {
    auto const clip = m_media.media();
    auto const zu = m_media.requiredZuProject();
    // A value the effect has at that tick already is no change; when none changes, no step.
    std::vector<std::pair<std::string, double>> changed;
    // For example, with blur 5 already held and offset 3 new, the offset alone remains and takes
    // the single-command path below.
    for (auto const& value : values)
        if (!holds(value.first, value.second))
            changed.push_back(value);
    if (changed.empty())
        return;
    AppleScriptChange change(zu);
    try {
        // One command however many values: the clip is told of the change, and the timeline looks at
        // it, once.
        std::vector<std::shared_ptr<ZuMediaLib::ZuCommand>> commands;
        for (auto const& [name, value] : changed) {
            auto const command = ZuMediaLib::ZuMultiChangeParameterCmd::create(
                zu->actionBin(), name, clip->trackRange().start(), value);
            command->addParametric(m_effect);
            commands.push_back(command);
        }
        if (commands.size() == 1) {
            AppleScriptMedia::executeZu(change, commands.front(), zu);
        } else {
            auto const list = ZuMediaLib::CommandListCmd::create();
            for (auto const& command : commands)
                list->addCommand(command);
            AppleScriptMedia::executeZu(change, list, zu);
        }
    } catch (AppleScriptError const&) {
        // Passes unchanged so that its kind reaches the script; other exceptions become ModelError
        // below.
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(AppleScriptError::Kind::ModelError, error.what());
    }
    change.commit();
}

QString AppleScriptFilter::objectPath() const {
    return AppleScriptBus::elementPath(m_media.objectPath(), "filter", QString::number(m_id));
}

AppleScriptInterface AppleScriptFilter::filterInterface() {
    AppleScriptInterface filter{"Filter", {}, {}};
    filter.properties.push_back(
        {"name", "s", [this] { return QVariant(QString::fromStdString(name())); }, {}});
    filter.properties.push_back({"uniqueID", "i", [this] { return QVariant(m_id); }, {}});
    return filter;
}

std::vector<AppleScriptInterface> AppleScriptFilter::interfaces() {
    return {filterInterface()};
}

namespace {

// A value of the effect's parameter within the range its catalogue definition gives, as the effect's
// panel takes it.
double catalogueValue(QVariant const& value, std::string const& parameter) {
    using VtMediaLib::EffectDef;
    // The bounds apply when the minimum lies below the maximum; with equal or reversed bounds the
    // value is merely checked to be a number.
    auto const& library = VtMediaLib::EffectLibrary::instance();
    double const minimum = library.effectParamMin(EffectDef::dropShadowEffectName, parameter);
    double const maximum = library.effectParamMax(EffectDef::dropShadowEffectName, parameter);
    QString const name = QString::fromStdString(parameter);
    return minimum < maximum ? AppleScriptValue::within(value, name, minimum, maximum)
                             : AppleScriptValue::number(value, name);
}

} // namespace

void AppleScriptDropShadow::setColor(std::vector<double> const& rgba) {
    char const* const names[] = {"color-red", "color-green", "color-blue", "color-alpha"};
    std::vector<std::pair<std::string, double>> values;
    for (std::size_t i = 0; i < 4; ++i) {
        // Missing components count as 0, so an empty list sets all four to 0, and components past
        // the fourth are not read.
        double const component = i < rgba.size() ? std::clamp(rgba[i], 0.0, 1.0) : 0.0;
        // Held from 0 to 1, as the effect's catalogue gives them and the renderer and the properties
        // panel read them, at the whole step of 255 the panel's colour well sets.
        values.emplace_back(names[i], static_cast<int>(component * 255.0 + 0.5) / 255.0);
    }
    setParameters(values);
}

// The three shadow properties have an empty reader, so a script can set but not read them; name
// and uniqueID come from filterInterface.
std::vector<AppleScriptInterface> AppleScriptDropShadow::interfaces() {
    using VtMediaLib::EffectDef;
    AppleScriptInterface shadow{"DropShadow", {}, {}};
    shadow.properties.push_back({"offset", "d", {}, [this](QVariant const& value) {
                                     setOffset(
                                         catalogueValue(value, EffectDef::dropShadow_offsetParameterName));
                                 }});
    shadow.properties.push_back({"blur", "d", {}, [this](QVariant const& value) {
                                     setBlur(catalogueValue(value, EffectDef::dropShadow_blurParameterName));
                                 }});
    shadow.properties.push_back({"color", "(dddd)", {}, [this](QVariant const& value) {
                                     setColor(AppleScriptValue::colour(value, "color"));
                                 }});
    return {shadow, filterInterface()};
}

} // namespace VtEditor
