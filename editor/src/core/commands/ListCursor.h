// Cursors over a list shared through a shared pointer, which the cursor holds: the shift commands
// walk the clips they move from the end next to the free side, forward or backward. The creator owns
// a cursor; it lives within one call on the main thread.
#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <utility>

namespace VtEditor {

template <class T> class ListCursor {
public:
    using List = std::list<T>;

    explicit ListCursor(std::shared_ptr<List const> list) : m_list(std::move(list)) {}
    virtual ~ListCursor() = default;

    virtual void goToFirstItem() = 0;
    // True once every item has been visited: at once for an empty list.
    virtual bool atLastItem() const = 0;
    virtual T const& currentItem() const = 0;
    virtual void goToNextItem() = 0;

protected:
    std::shared_ptr<List const> m_list;
};

// First item to last.
template <class T> class ForwardListCursor : public ListCursor<T> {
public:
    explicit ForwardListCursor(std::shared_ptr<typename ListCursor<T>::List const> list)
        : ListCursor<T>(std::move(list)), m_position(this->m_list->begin()) {}

    void goToFirstItem() override { m_position = this->m_list->begin(); }
    bool atLastItem() const override { return m_position == this->m_list->end(); }
    T const& currentItem() const override { return *m_position; }
    void goToNextItem() override { ++m_position; }

private:
    typename ListCursor<T>::List::const_iterator m_position;
};

// Last item to first: the position stands just after the current item.
template <class T> class ReverseListCursor : public ListCursor<T> {
public:
    explicit ReverseListCursor(std::shared_ptr<typename ListCursor<T>::List const> list)
        : ListCursor<T>(std::move(list)), m_position(this->m_list->end()) {}

    void goToFirstItem() override { m_position = this->m_list->end(); }
    bool atLastItem() const override { return m_position == this->m_list->begin(); }
    T const& currentItem() const override { return *std::prev(m_position); }
    void goToNextItem() override { --m_position; }

private:
    typename ListCursor<T>::List::const_iterator m_position;
};

} // namespace VtEditor
