// A Cloneable whose shared clones can be finished by an installed clone
// decorator (a hook for code outside the model). The base of every clip.
// Owned by the object it is part of; decorators run on the cloning thread.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/CrossCast.h"

#include <memory>

namespace VtMediaLib {

template <class T> class CloneDecorator {
public:
    virtual ~CloneDecorator() = default;
    virtual void decorateClone(T const* original, std::shared_ptr<T const> const& clone) = 0;
};

template <class T> class DecoratedCloneable : public Cloneable {
public:
    DecoratedCloneable() = default;
    // A copy starts without a decorator: an owned decorator has one owner.
    DecoratedCloneable(DecoratedCloneable const&) : Cloneable() {}
    DecoratedCloneable& operator=(DecoratedCloneable const&) { return *this; }
    ~DecoratedCloneable() override = default;

    virtual void setupSharedClone(std::shared_ptr<T> const& clone) const {
        runCloneDecorators(crossCast<T const>(this), clone);
    }

    void runCloneDecorators(T const* original, std::shared_ptr<T const> const& clone) const {
        if (m_decorator)
            m_decorator->decorateClone(original, clone);
    }

    bool hasCloneDecorator() const { return m_decorator != nullptr; }
    // The installed decorator, so that the code that installs one can tell its own from another's.
    CloneDecorator<T>* cloneDecorator() const { return m_decorator; }

    // Installs a decorator this object owns.
    void setCloneDecorator(std::unique_ptr<CloneDecorator<T>> decorator) {
        m_ownedDecorator = std::move(decorator);
        m_decorator = m_ownedDecorator.get();
    }

    // Installs a decorator owned elsewhere; it must outlive this object.
    void setCloneDecorator(CloneDecorator<T>* decorator) {
        m_ownedDecorator.reset();
        m_decorator = decorator;
    }

private:
    CloneDecorator<T>* m_decorator = nullptr;
    std::unique_ptr<CloneDecorator<T>> m_ownedDecorator;
};

} // namespace VtMediaLib
