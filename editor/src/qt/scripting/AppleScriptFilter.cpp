#include "editor/qt/scripting/AppleScriptFilter.h"

#include "actionlib/ZuProject.h"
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

AppleScriptFilter::AppleScriptFilter(std::shared_ptr<VtMediaLib::GenericEffect const> effect,
                                     AppleScriptMedia& media)
    : m_media(media), m_effect(std::move(effect)), m_id(filterIds().idFor(m_effect)) {}

std::string AppleScriptFilter::name() const {
    VtLog::debug("Asked for name");
    return std::string();
}

void AppleScriptFilter::setParameter(std::string const& name, double value) {
    auto const clip = m_media.media();
    auto const zu = m_media.requiredZuProject();
    // A value the effect has at that tick already is no change, and no step.
    auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(m_effect.get(), name);
    if (parameter && m_effect->parameterValueAtTime(
                         parameter, VtMediaLib::SafeRational(clip->trackRange().start())) == value)
        return;
    AppleScriptChange change(zu);
    try {
        auto const command = ZuMediaLib::ZuMultiChangeParameterCmd::create(zu->actionBin(), name,
                                                                           clip->trackRange().start(), value);
        command->addParametric(m_effect);
        AppleScriptMedia::executeZu(change, command, zu);
    } catch (AppleScriptError const&) {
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
    for (std::size_t i = 0; i < 4; ++i) {
        double const component = i < rgba.size() ? std::clamp(rgba[i], 0.0, 1.0) : 0.0;
        setParameter(names[i], static_cast<double>(static_cast<int>(component * 255.0 + 0.5)));
    }
}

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
