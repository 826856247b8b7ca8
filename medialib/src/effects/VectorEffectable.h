// The ordered effect list of a clip, track or mixer: keeps the order, checks
// positions and copies itself deeply. Owned solely by its container, which
// forwards its Effectable operations here and does the locking, notifying and
// parent linking; not safe for concurrent use on its own.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/effects/Effectable.h"

#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class VectorEffectable : public Effectable, public Cloneable, public virtual VtObject {
public:
    VectorEffectable() = default;
    // Holds a clone of every effect of `other`, in the same order.
    VectorEffectable(VectorEffectable const& other);
    VectorEffectable& operator=(VectorEffectable const&) = delete;
    ~VectorEffectable() override = default;

    // Accepts anything, an empty pointer or an effect already listed included.
    int addEffect(std::shared_ptr<Effect> effect) override;
    // 0 <= index <= numEffects(); IndexException otherwise.
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    // The first position is checked first, so it is the one reported when both are bad.
    void swapEffectOrder(int first, int second) override;
    // Finds the very object, not an equal one: ValueException "trying to remove a
    // null effect" for an empty pointer, "effect to remove isn't found" otherwise.
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override;
    std::shared_ptr<Effect> effectAtIndex(int index) override;
    std::shared_ptr<const Effect> effectAtIndex(int index) const override;
    int numEffects() const override;
    std::vector<std::shared_ptr<const Effect>> allEffects() const override;

    // The copies have no owner or time converter yet; the owner's copy sets them.
    VectorEffectable* clone() const override;

private:
    void checkIndex(int index) const;

    std::vector<std::shared_ptr<Effect>> m_effects;
};

} // namespace VtMediaLib
