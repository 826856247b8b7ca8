// An ordered map of unique keys whose first entry lives in the map itself and the others in a tree: the
// keyframe store of a parameter, which nearly always holds one keyframe (a project opens with hundreds of
// thousands of such parameters, and that entry then costs no allocation), while one with thousands of
// keyframes is still edited anywhere in logarithmic time. Offers the part of std::map's interface the
// parameters use, with its meaning; iterators and references to the first entry do not survive an edit
// that changes which entry is first (an insertion before it or its erasure). Not thread-safe: the
// owning parameter's lock guards it.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace VtMediaLib {

template <class K, class V, class Compare = std::less<K>> class HeadInlineMap {
    using Tree = std::map<K, V, Compare>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K const, V>;
    using size_type = std::size_t;

    template <bool Const> class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = HeadInlineMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, value_type const*, value_type*>;
        using reference = std::conditional_t<Const, value_type const&, value_type&>;

        Iterator() = default;
        // Every iterator converts to a const one.
        template <bool OtherConst, class = std::enable_if_t<Const && !OtherConst>>
        Iterator(Iterator<OtherConst> const& other)
            : m_owner(other.m_owner), m_atHead(other.m_atHead), m_inTree(other.m_inTree) {}

        reference operator*() const { return m_atHead ? *m_owner->m_head : *m_inTree; }
        pointer operator->() const { return &**this; }

        Iterator& operator++() {
            if (m_atHead) {
                m_atHead = false;
                m_inTree = m_owner->m_tree.begin();
            } else {
                ++m_inTree;
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() {
            if (m_inTree == m_owner->m_tree.begin())
                m_atHead = true;
            else
                --m_inTree;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }

        friend bool operator==(Iterator const& a, Iterator const& b) {
            return a.m_atHead == b.m_atHead && (a.m_atHead || a.m_inTree == b.m_inTree);
        }

    private:
        friend class HeadInlineMap;
        template <bool> friend class Iterator;
        using Owner = std::conditional_t<Const, HeadInlineMap const, HeadInlineMap>;
        using TreeIterator =
            std::conditional_t<Const, typename Tree::const_iterator, typename Tree::iterator>;

        Iterator(Owner* owner, bool atHead, TreeIterator inTree)
            : m_owner(owner), m_atHead(atHead), m_inTree(inTree) {}

        Owner* m_owner = nullptr;
        bool m_atHead = false;
        TreeIterator m_inTree{};
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    HeadInlineMap() = default;
    HeadInlineMap(HeadInlineMap const&) = default;
    HeadInlineMap& operator=(HeadInlineMap const&) = delete;
    // A map moved from is left empty, as std::map's is.
    HeadInlineMap(HeadInlineMap&& other) noexcept
        : m_head(std::move(other.m_head)), m_tree(std::move(other.m_tree)) {
        other.clear();
    }
    HeadInlineMap& operator=(HeadInlineMap&& other) noexcept {
        if (this != &other) {
            m_head.reset();
            if (other.m_head)
                m_head.emplace(other.m_head->first, std::move(other.m_head->second));
            m_tree = std::move(other.m_tree);
            other.clear();
        }
        return *this;
    }

    iterator begin() { return m_head ? iterator(this, true, m_tree.begin()) : end(); }
    const_iterator begin() const { return m_head ? const_iterator(this, true, m_tree.begin()) : end(); }
    iterator end() { return iterator(this, false, m_tree.end()); }
    const_iterator end() const { return const_iterator(this, false, m_tree.end()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    bool empty() const { return !m_head; }
    size_type size() const { return m_head ? m_tree.size() + 1 : 0; }

    iterator find(K const& key) { return findIn(*this, key); }
    const_iterator find(K const& key) const { return findIn(*this, key); }
    iterator lower_bound(K const& key) { return lowerBoundIn(*this, key); }
    const_iterator lower_bound(K const& key) const { return lowerBoundIn(*this, key); }
    iterator upper_bound(K const& key) { return upperBoundIn(*this, key); }
    const_iterator upper_bound(K const& key) const { return upperBoundIn(*this, key); }

    // As std::map's: nothing is stored where the key is held already.
    template <class M> std::pair<iterator, bool> emplace(K const& key, M&& value) {
        if (!m_head) {
            m_head.emplace(key, std::forward<M>(value));
            return {begin(), true};
        }
        if (m_less(key, m_head->first)) {
            m_tree.emplace_hint(m_tree.begin(), m_head->first, std::move(m_head->second));
            m_head.reset();
            m_head.emplace(key, std::forward<M>(value));
            return {begin(), true};
        }
        if (!m_less(m_head->first, key))
            return {begin(), false};
        auto const [inTree, stored] = m_tree.emplace(key, std::forward<M>(value));
        return {iterator(this, false, inTree), stored};
    }

    // The hint helps only among the entries after the first (a copy made in order gives end()).
    template <class M> iterator emplace_hint(const_iterator hint, K const& key, M&& value) {
        if (m_head && !hint.m_atHead && m_less(m_head->first, key))
            return iterator(this, false, m_tree.emplace_hint(hint.m_inTree, key, std::forward<M>(value)));
        return emplace(key, std::forward<M>(value)).first;
    }

    // Returns the entry after the erased one. Erasing the first moves the second into its place, freeing
    // the tree's node.
    iterator erase(const_iterator position) {
        if (!position.m_atHead)
            return iterator(this, false, m_tree.erase(position.m_inTree));
        m_head.reset();
        if (!m_tree.empty()) {
            auto second = m_tree.extract(m_tree.begin());
            m_head.emplace(second.key(), std::move(second.mapped()));
        }
        return begin();
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }

    size_type erase(K const& key) {
        const_iterator const found = find(key);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }

    void clear() {
        m_tree.clear();
        m_head.reset();
    }

private:
    template <class Self> static auto findIn(Self& self, K const& key) -> decltype(self.begin()) {
        if (!self.m_head || self.m_less(key, self.m_head->first))
            return self.end();
        if (!self.m_less(self.m_head->first, key))
            return self.begin();
        return {&self, false, self.m_tree.find(key)};
    }

    template <class Self> static auto lowerBoundIn(Self& self, K const& key) -> decltype(self.begin()) {
        if (!self.m_head || !self.m_less(self.m_head->first, key))
            return self.begin();
        return {&self, false, self.m_tree.lower_bound(key)};
    }

    template <class Self> static auto upperBoundIn(Self& self, K const& key) -> decltype(self.begin()) {
        if (!self.m_head || self.m_less(key, self.m_head->first))
            return self.begin();
        return {&self, false, self.m_tree.upper_bound(key)};
    }

    // The entry of the smallest key; empty only when the whole map is.
    std::optional<value_type> m_head;
    Tree m_tree;
    [[no_unique_address]] Compare m_less;
};

} // namespace VtMediaLib
