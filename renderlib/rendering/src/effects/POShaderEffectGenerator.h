// Makes the shader effect that draws a model effect of a clip, by the effect's name (compared
// exactly). Each clip's effect renderer owns one and keeps what it makes for as long as the effect
// stays on the clip. Used only by the thread that renders the clip; keeps no state between calls.
#pragma once

#include <memory>
#include <string>

namespace VtRenderLib {

class POShaderEffect;
class Shaders;
class VisualTrackCachedData;

class POShaderEffectGenerator {
public:
    POShaderEffectGenerator();
    virtual ~POShaderEffectGenerator();
    POShaderEffectGenerator(POShaderEffectGenerator const&) = delete;
    POShaderEffectGenerator& operator=(POShaderEffectGenerator const&) = delete;

    // Empty for the effects drawn outside the clip's quad ("DropShadow", "Reflection"), silently,
    // and for a name without a shader effect, with a line on standard error.
    virtual std::shared_ptr<POShaderEffect>
    createEffect(std::string const& effectName, std::shared_ptr<Shaders> const& shaders,
                 std::shared_ptr<VisualTrackCachedData> const& trackData);
    // The click animation of a left- or right-button click effect name; empty for any other name.
    virtual std::shared_ptr<POShaderEffect> createClickEffect(std::string const& effectName,
                                                              std::shared_ptr<Shaders> const& shaders);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib
