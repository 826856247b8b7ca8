// A blur effect named "Blur" with two animated float parameters, "intensity"
// and "foo", written as its own "Blur" element. Owns its parameters; owned and
// locked like every effect.
#pragma once

#include "medialib/effects/Effect.h"
#include "medialib/parameters/InterpolatingParam.h"

namespace VtMediaLib {

class Blur : public Effect {
public:
    explicit Blur(std::weak_ptr<const ThreadSafe> lockHolder);
    // Deep copies of both parameters; no edge modifications.
    Blur(Blur const& other);
    ~Blur() override = default;

    // Under the project's read lock.
    Blur* clone() const override;
    int numParameters() const override;
    // intensity, then foo (the XML order).
    std::list<ParameterInterface const*> parameters() const override;
    // foo, then intensity: lookups by name or identity see foo first.
    std::unique_ptr<ParameterList> parameterVector() const override;
    // Always 1, whatever the owner.
    SafeRational rationalScalar() const override;
    void xmlName(XMLOptions& options) const override;

    std::shared_ptr<InterpolatingParam<float>> intensity() const { return m_intensity; }
    std::shared_ptr<InterpolatingParam<float>> foo() const { return m_foo; }

private:
    std::shared_ptr<InterpolatingParam<float>> m_intensity;
    std::shared_ptr<InterpolatingParam<float>> m_foo;
};

} // namespace VtMediaLib
