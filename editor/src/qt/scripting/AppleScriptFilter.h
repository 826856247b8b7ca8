// The scriptable face of an effect on a clip (".../clip/<id>/filter/<id>"), whether a script, the window
// or a saved project put it there. Only the drop shadow has one ("DropShadow", with "Filter"), whose
// offset, blur and colour set the effect's parameters at the clip's first tick through the action
// layer, one step each. Kept by the clip's object for each effect on the clip; main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {
class GenericEffect;
}

namespace VtEditor {

class AppleScriptMedia;

class AppleScriptFilter : public AppleScriptBusObject {
public:
    // A drop shadow's object for "DropShadow"; null for any other name.
    static std::shared_ptr<AppleScriptFilter>
    filterNamed(std::string const& name, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                AppleScriptMedia& media);

    AppleScriptFilter(std::shared_ptr<VtMediaLib::GenericEffect const> effect, AppleScriptMedia& media);

    virtual std::string name() const;
    // The effect's id, from 1 over all clips of the run and never given twice: two drop shadows of a
    // clip are two paths.
    int uniqueID() const { return m_id; }
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect() const { return m_effect; }
    // The effect's parameter at the clip's first tick, one step.
    void setParameter(std::string const& name, double value);
    // The effect's parameters at the clip's first tick, one step of one command; those that hold
    // their value there already are left out, and when every one does there is no step.
    void setParameters(std::vector<std::pair<std::string, double>> const& values);

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;

protected:
    AppleScriptInterface filterInterface();
    // Whether the effect's parameter holds the value at the clip's first tick.
    bool holds(std::string const& name, double value) const;

    AppleScriptMedia& m_media;
    std::shared_ptr<VtMediaLib::GenericEffect const> m_effect;
    int m_id;
};

class AppleScriptDropShadow : public AppleScriptFilter {
public:
    using AppleScriptFilter::AppleScriptFilter;

    std::string name() const override { return "DropShadow"; }
    void setOffset(double value) { setParameter("offset", value); }
    void setBlur(double value) { setParameter("blur", value); }
    // Components 0 to 1, or none (all 0): each to the nearest 255th, held from 0 to 1 as the renderer
    // and the properties panel read them; the four are one command and one step.
    void setColor(std::vector<double> const& rgba);

    std::vector<AppleScriptInterface> interfaces() override;
};

} // namespace VtEditor
