// An abstract effect that carries only a name: no parameters, written as an
// empty "CompositeEffect" element with the name as its one attribute. Only
// subclasses exist; owned and locked like every effect.
#pragma once

#include "medialib/effects/Effect.h"

namespace VtMediaLib {

class CompositeEffect : public Effect {
public:
    CompositeEffect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder);
    CompositeEffect(CompositeEffect const& other);
    ~CompositeEffect() override = default;

    std::string description() const override;
    int numParameters() const override;

    // The name is escaped, so that it reads back unchanged; the range is never written.
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // What a composite is made of is the subclass's business.
    virtual int numComponents() const = 0;
    virtual std::shared_ptr<const Effect> componentAtIndex(int index) const = 0;
};

} // namespace VtMediaLib
