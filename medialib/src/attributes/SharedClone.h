// sharedClone: copies a model object straight into a shared pointer and lets
// the source finish the copy through setupSharedClone (which needs the shared
// pointer to connect the copy's shared references). Any thread that may read
// the object; the object's clone() takes the locks it needs.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace VtMediaLib {

namespace SharedCloneDetail {

template <class T, class Source> std::shared_ptr<T> cloneAs(Source const& source) {
    using Raw = std::remove_pointer_t<decltype(source.clone())>;
    std::unique_ptr<Raw> raw(source.clone());
    std::shared_ptr<T> result;
    if constexpr (std::is_convertible_v<Raw*, T*>) {
        result.reset(raw.release());
    } else {
        // clone() is declared on a base of T: keep the copy only if it is a T.
        // A copy of another kind is deleted here rather than leaked.
        if (T* typed = dynamic_cast<T*>(raw.get())) {
            raw.release();
            result.reset(typed);
        }
    }
    source.setupSharedClone(result);
    return result;
}

} // namespace SharedCloneDetail

// A copy of an object held under its own class T, made by T's copy constructor into one allocation
// with its count (a project opens with hundreds of thousands of parameters and keyframes, each once
// copied from its source clip). An object of a class derived from T is copied by its clone(). Takes
// no lock: the caller holds the read lock that T's clone() would take.
template <class T> std::shared_ptr<T> makeSharedCopy(T const& object) {
    if (typeid(object) == typeid(T))
        return std::make_shared<T>(object);
    return std::shared_ptr<T>(object.clone());
}

template <class T> std::shared_ptr<T> sharedClone(std::shared_ptr<T> const& object) {
    return SharedCloneDetail::cloneAs<T>(*object);
}

template <class T> std::shared_ptr<T> sharedClone(std::shared_ptr<T const> const& object) {
    return SharedCloneDetail::cloneAs<T>(*object);
}

template <class T> std::shared_ptr<T> sharedClone(T const* object) {
    return SharedCloneDetail::cloneAs<T>(*object);
}

} // namespace VtMediaLib
