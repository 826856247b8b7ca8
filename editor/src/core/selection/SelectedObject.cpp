/*
 * Gives the selection its order and its notion of equality: the kind decides first, then a
 * comparison chosen by the entry's type.
 */
#include "editor/core/selection/SelectedObject.h"

#include <algorithm>

namespace VtEditor {

namespace {

struct WithinKind {
    template <typename T>
    bool operator()(std::shared_ptr<T const> const& a, std::shared_ptr<T const> const& b) const {
        // Compares ownership rather than addresses, so two pointers sharing one control block
        // count as the same object.
        return a.owner_before(b);
    }
    bool operator()(SelectedKeyFrame<std::string> const& a, SelectedKeyFrame<std::string> const& b) const {
        return a < b;
    }
    bool operator()(CalloutVectorNode const& a, CalloutVectorNode const& b) const {
        if (a.first.owner_before(b.first))
            return true;
        if (b.first.owner_before(a.first))
            return false;
        // False sorts before true: the entry without a node comes first, and two entries with
        // different nodes are equivalent.
        return !a.second && b.second;
    }
};

} // namespace

bool SelectedObjectLess::operator()(SelectedObject const& a, SelectedObject const& b) const {
    if (a.index() != b.index())
        return a.index() < b.index();
    return std::visit(
        [&b](auto const& left) {
            using T = std::decay_t<decltype(left)>;
            // The get cannot throw, because both indices were found equal above.
            return WithinKind()(left, std::get<T>(b));
        },
        a);
}

bool sameSelection(SelectedObjectSet const& a, SelectedObjectSet const& b) {
    SelectedObjectLess const less;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&less](SelectedObject const& x, SelectedObject const& y) {
                                                  // The set's own order is used, since neither being
                                                  // less is what the set treats as a duplicate.
                                                  return !less(x, y) && !less(y, x);
                                              });
}

} // namespace VtEditor
