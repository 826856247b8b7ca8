// One control of an effect panel over one parameter of one kind of effect (by catalogue name) on every
// selected clip. For each clip it edits the selected effects of that kind, else those whose range holds
// the playhead, else all of them; their parameters form one aggregate read through the first and
// written to all. Panels use the visual and audio subclasses, which name the action bin. Main thread.
#pragma once

#include "editor/qt/properties/CocoaParameterProperty.h"

#include <vector>

namespace VtMediaLib {
class Effect;
class ParameterInterface;
} // namespace VtMediaLib

namespace VtEditor {

class CocoaEffectProperty : public CocoaParameterProperty {
public:
    CocoaEffectProperty(PropertyPanelController* panel, std::string effectName, std::string parameterName,
                        int type);

    std::string const& effectName() const { return m_effectName; }
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    std::string defaultMetaDataAttributeName() const override {
        return "default-" + m_effectName + "-" + parameterName();
    }

    std::shared_ptr<PropertyParameter<double>>
    doublePropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<int>> intPropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
    colorPropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<std::string>>
    stringPropertyParameterForMedia(MediaConstPtr const& clip) override;

    // The clip's effects: the refresh's shared lookup when one runs, else the clip's own list.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> effectsOf(MediaConstPtr const& clip) const;
    // The effects of the kind the controls edit on that clip.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> chosenEffects(MediaConstPtr const& clip) const;

protected:
    // The choice of effects follows the playhead only over a clip with more than one effect of the
    // kind, or with one that the clip's own list does not give as its only one, and none selected.
    bool keepsParameterForMedia(MediaConstPtr const& clip) override;

private:
    // The clip's effects of the kind, in effectsOf's order.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> effectsOfKindOn(MediaConstPtr const& clip) const;
    // The clip's own list's effects of the kind, the choice when no other applies.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> ownEffectsOfKind(MediaConstPtr const& clip) const;

    template <typename T> std::shared_ptr<PropertyParameter<T>> aggregate(MediaConstPtr const& clip);

    std::string m_effectName;
    double m_maxValue = 0;
    double m_minValue = 0;
};

// Whether any of the effects of the property's kind is selected.
bool isPropertysParentEffectSelected(CocoaEffectProperty const& property,
                                     std::vector<std::shared_ptr<VtMediaLib::Effect const>> const& effects);
// Whether the effect's range holds the playhead, in the clip's time. The clip converts the time
// through its first parameter, looked up through the cached state when one is given.
bool effectContainsPlayhead(MediaConstPtr const& clip,
                            std::shared_ptr<VtMediaLib::Effect const> const& effect, long long playheadTime,
                            AbstractCachedProjectState* lookups = nullptr);
// The same with the clip's first parameter already found (empty: the clip has none).
bool effectContainsPlayheadThrough(MediaConstPtr const& clip,
                                   std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                   long long playheadTime,
                                   std::shared_ptr<VtMediaLib::ParameterInterface const> const& first);

class VisualEffectProperty : public CocoaEffectProperty {
public:
    using CocoaEffectProperty::CocoaEffectProperty;
    ActionBinPtr actionBin() const override;
};

class AudioEffectProperty : public CocoaEffectProperty {
public:
    using CocoaEffectProperty::CocoaEffectProperty;
    ActionBinPtr actionBin() const override;
};

} // namespace VtEditor
