// A copyable holder that keeps the owner of a parameter alive and hands it out
// as a Parametric, so keyframe commands can convert their times through the
// owner. A value: owned by whoever holds it; one thread at a time per holder.
#pragma once

#include <memory>

namespace VtMediaLib {

class Parametric;

// The type-erased inside of a ParametricHolder.
class ParametricHolderable {
public:
    virtual ~ParametricHolderable() = default;
    virtual Parametric const* get() const = 0;
    // A new holder of the same pointer; the caller owns it.
    virtual ParametricHolderable* clone() const = 0;
};

// Holds one pointer of type T (a shared pointer to a Parametric or to a clip,
// or a refcount_ptr to a vector node); holding it keeps the owner alive.
template <class T> class ParametricHolderImpl : public ParametricHolderable {
public:
    explicit ParametricHolderImpl(T pointer) : m_pointer(std::move(pointer)) {}

    Parametric const* get() const override {
        if (!m_pointer)
            return nullptr;
        return m_pointer.get();
    }

    ParametricHolderable* clone() const override { return new ParametricHolderImpl<T>(m_pointer); }

private:
    T m_pointer;
};

// An empty holder means: the command's times are the parameter's own. An empty holder holds no
// inside at all: every keyframe command a project opens with has one.
class ParametricHolder {
public:
    ParametricHolder();
    template <class T>
    explicit ParametricHolder(T pointer)
        : m_holder(std::make_unique<ParametricHolderImpl<T>>(std::move(pointer))) {}
    ParametricHolder(ParametricHolder const& other);
    ParametricHolder& operator=(ParametricHolder const& other);
    ~ParametricHolder();

    Parametric const* get() const { return m_holder ? m_holder->get() : nullptr; }
    Parametric const* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::unique_ptr<ParametricHolderable> m_holder;
};

} // namespace VtMediaLib
