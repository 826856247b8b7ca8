// The effect built from a catalogue definition: one animated parameter per
// parameter definition, kept by name, with the owner's scalar and the span
// inside the owning clip over which its edge modifications act. Made by the
// editor and the project reader; owned and locked like every effect.
#pragma once

#include "medialib/datatypes/ConstIterator.h"
#include "medialib/effects/Effect.h"

#include <map>

namespace VtMediaLib {

class EffectDef;

class GenericEffect : public Effect {
public:
    // Ordered by name, byte-wise; the key is the parameter's ident.
    using ParameterMap = std::map<std::string, std::shared_ptr<ParameterInterface>>;
    using const_iterator = ConstIterator<ParameterMap>;

    // VtMediaLibException "unrecognized name effect" unless the effect library
    // has a definition of that name.
    GenericEffect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder);
    // From the given definition; the library is not asked.
    GenericEffect(EffectDef const& def, std::weak_ptr<const ThreadSafe> lockHolder);
    // New parameters (deep copies) that follow the copy's scalar; no edge modifications.
    GenericEffect(GenericEffect const& other);
    // Parameters held elsewhere stop following this effect's scalar.
    ~GenericEffect() override;

    std::string description() const override;
    // Under the project's read lock; edge modifications are rebuilt on the
    // copy's parameters of the same names.
    GenericEffect* clone() const override;

    // --- parameters, in name order ---
    // One per distinct definition name. A definition of a type that makes no
    // parameter ("data", unknown names) is counted and found as an empty
    // pointer, but not listed, copied or written.
    int numParameters() const override;
    std::shared_ptr<ParameterInterface> parameterWithName(std::string const& name);
    std::shared_ptr<const ParameterInterface> parameterWithName(std::string const& name) const;
    ParameterMap::iterator parameterBegin();
    ParameterMap::iterator parameterEnd();
    // These keep the project read-locked until their last copy is gone.
    const_iterator parameterBegin() const;
    const_iterator parameterEnd() const;
    std::list<ParameterInterface const*> parameters() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;

    // The owner's scalar when the owner is Scalable, else 1.
    SafeRational rationalScalar() const override;
    // The value after this effect's edge modifications over calculateRangeForEdgeMods(p).
    double doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const override;
    // In whole ticks of the owning clip's own time; start 0, duration 0 when the
    // owner is gone or is no clip.
    Range<long long> calculateRangeForEdgeMods(ParameterPtr p) const;

    // "GenericEffect" with the range (when not the default) and name = "...".
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    // Fills the map from the library's definition of this effect's name.
    void loadEffect();
    void loadEffect(EffectDef const& def);

    ParameterMap m_parameters;
};

} // namespace VtMediaLib
