#include "editor/qt/scripting/AppleScriptFilter.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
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

AppleScriptFilter::AppleScriptFilter(std::shared_ptr<VtMediaLib::GenericEffect const> effect,
                                     AppleScriptMedia& media)
    : m_media(media), m_effect(std::move(effect)) {}

std::string AppleScriptFilter::name() const {
    VtLog::debug("Asked for name");
    return std::string();
}

void AppleScriptFilter::setParameter(std::string const& name, double value) {
    auto const clip = m_media.media();
    auto const zu = m_media.requiredZuProject();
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
    return AppleScriptBus::elementPath(m_media.objectPath(), "filter", QString::fromStdString(name()));
}

AppleScriptInterface AppleScriptFilter::filterInterface() {
    AppleScriptInterface filter{"Filter", {}, {}};
    filter.properties.push_back(
        {"name", "s", [this] { return QVariant(QString::fromStdString(name())); }, {}});
    return filter;
}

std::vector<AppleScriptInterface> AppleScriptFilter::interfaces() {
    return {filterInterface()};
}

void AppleScriptDropShadow::setColor(std::vector<double> const& rgba) {
    char const* const names[] = {"color-red", "color-green", "color-blue", "color-alpha"};
    for (std::size_t i = 0; i < 4; ++i) {
        double const component = i < rgba.size() ? std::clamp(rgba[i], 0.0, 1.0) : 0.0;
        setParameter(names[i], static_cast<double>(static_cast<int>(component * 255.0 + 0.5)));
    }
}

std::vector<AppleScriptInterface> AppleScriptDropShadow::interfaces() {
    AppleScriptInterface shadow{"DropShadow", {}, {}};
    shadow.properties.push_back({"offset", "d", {}, [this](QVariant const& value) {
                                     setOffset(AppleScriptValue::number(value, "offset"));
                                 }});
    shadow.properties.push_back({"blur", "d", {}, [this](QVariant const& value) {
                                     setBlur(AppleScriptValue::number(value, "blur"));
                                 }});
    shadow.properties.push_back({"color", "(dddd)", {}, [this](QVariant const& value) {
                                     setColor(AppleScriptValue::colour(value, "color"));
                                 }});
    return {shadow, filterInterface()};
}

} // namespace VtEditor
