// What a widget showing one kind of object (an effect, an action, a clip speed, a marker) needs of
// the selection: ask and set its selected state without knowing the whole selection. Implemented by
// the selection; main thread.
#pragma once

namespace VtEditor {

template <typename T> class SelectionTester {
public:
    virtual ~SelectionTester() = default;

    virtual bool isSelected(T object) const = 0;
    virtual void select(T object) = 0;
    virtual void deselectAll() = 0;
    virtual void deselectAllObjectsOfDifferentType(T object) = 0;
};

} // namespace VtEditor
