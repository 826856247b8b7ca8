// What a transition of the asset bin applies to a clip's edge: for each parameter it animates, the
// parameter's name and the edge functions used at a clip's start (left) and end (right). A value:
// every copy owns its own functions.
#pragma once

#include "medialib/edgemods/EdgeModFunc.h"

#include <list>
#include <memory>
#include <string>

namespace ZuMediaLib {

class TransitionDescription {
public:
    class ModifierDescription {
    public:
        // The functions are cloned.
        ModifierDescription(std::string parameterName, VtMediaLib::EdgeModFunc const& left,
                            VtMediaLib::EdgeModFunc const& right);
        ModifierDescription(ModifierDescription const& other);
        ModifierDescription& operator=(ModifierDescription const& other);
        ~ModifierDescription();

        std::string const& parameterName() const { return m_parameterName; }
        VtMediaLib::EdgeModFunc const& leftFunction() const { return *m_left; }
        VtMediaLib::EdgeModFunc const& rightFunction() const { return *m_right; }

    private:
        std::string m_parameterName;
        std::unique_ptr<VtMediaLib::EdgeModFunc> m_left;
        std::unique_ptr<VtMediaLib::EdgeModFunc> m_right;
    };
    using ModifierDescriptions = std::list<ModifierDescription>;

    void addModifier(ModifierDescription const& modifier) { m_modifiers.push_back(modifier); }
    ModifierDescriptions::const_iterator begin() const { return m_modifiers.begin(); }
    ModifierDescriptions::const_iterator end() const { return m_modifiers.end(); }
    ModifierDescriptions const& modifierDescriptions() const { return m_modifiers; }

private:
    ModifierDescriptions m_modifiers;
};

} // namespace ZuMediaLib
