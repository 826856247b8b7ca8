// How a file-backed clip refers to its Source. A source holds the clips it makes on its own
// timeline, so those clips must not keep it alive in return (the two would never be freed): a
// clip made from a source refers to it weakly, and every copy of a clip (what the project's
// timeline, clipboard and commands hold) keeps the source alive. Internal to the file-backed
// clips; a plain value, guarded like the clip that holds it.
#pragma once

#include <memory>

namespace VtMediaLib {

class Source;

class SourceLink {
public:
    SourceLink() = default;
    explicit SourceLink(std::shared_ptr<Source const> const& source) : m_weak(source) {}
    // The copy owns a share of the source.
    SourceLink(SourceLink const& other) : m_weak(other.m_weak), m_strong(other.get()) {}
    SourceLink& operator=(SourceLink const&) = delete;

    // Empty when there is none, or when the source is gone.
    std::shared_ptr<Source const> get() const { return m_strong ? m_strong : m_weak.lock(); }
    // That very source object (pointer identity); never true for an empty pointer.
    bool refersTo(std::shared_ptr<Source const> const& source) const {
        std::shared_ptr<Source const> const own = get();
        return own && own == source;
    }

private:
    std::weak_ptr<Source const> m_weak;
    std::shared_ptr<Source const> m_strong;
};

} // namespace VtMediaLib
