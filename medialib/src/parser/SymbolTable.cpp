/*
 * Keeps the objects read from a document under their numbers, so that later parts of it can refer
 * to them. The type an object is registered with picks its table at compile time, and a lookup
 * picks the table by the same kind of test on the type asked for. Tracks, media, effects and
 * screen metadata are entered a second time in a table shared by them, from which they can be
 * fetched as Parametric. An object has to be registered before it is looked up: an unknown number
 * throws.
 */
#include "medialib/parser/SymbolTable.h"

#include "medialib/clipbin/Source.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace VtMediaLib {

namespace {

// Turns a missing entry into an exception, so the lookups below need no test of their own. The
// reference goes into the table; callers copy the pointer out of it at once.
template <class Table> auto const& find(Table const& table, SymbolTable::Ident id) {
    auto const* found = table.find(id);
    if (!found)
        throw ValueException<unsigned int>("ident not found in source table", id);
    return *found;
}

// The first entry whose number is not below `id`.
template <class Entries> auto firstFrom(Entries& entries, SymbolTable::Ident id) {
    // A binary search: it relies on the entries being in rising order of their numbers, which
    // enter keeps.
    return std::lower_bound(
        entries.begin(), entries.end(), id,
        [](auto const& entry, SymbolTable::Ident wanted) { return entry.first < wanted; });
}

} // namespace

// Keeps the entries sorted with one entry per number. With 3 and 7 held, 9 is appended, 5 goes in
// before 7, and a second 7 replaces the object of the first.
template <class Object> void SymbolTable::IdentTable<Object>::enter(Ident id, Object object) {
    // Numbers that arrive in rising order end here, with no search and no entry moved.
    if (m_entries.empty() || m_entries.back().first < id) {
        m_entries.emplace_back(id, std::move(object));
        return;
    }
    auto const at = firstFrom(m_entries, id);
    if (at != m_entries.end() && at->first == id)
        at->second = std::move(object);
    else
        m_entries.emplace(at, id, std::move(object));
}

// Null when the number is not held. The pointer is to the table's own entry, so it should not be
// kept across a later enter.
template <class Object> Object const* SymbolTable::IdentTable<Object>::find(Ident id) const {
    auto const at = firstFrom(m_entries, id);
    // The search stops at the first number not below id, which may be a larger one: with 3 and 7
    // held, 5 finds 7 and has to be turned down.
    return at != m_entries.end() && at->first == id ? &at->second : nullptr;
}

SymbolTable::SymbolTable() = default;
SymbolTable::~SymbolTable() = default;

// Constness is stripped before the kind is chosen, so const and non-const pointers of one class
// reach the same table.
template <class T> void SymbolTable::addSymbol(Ident id, std::shared_ptr<T> object) {
    using Kind = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Kind, Source>) {
        m_sources.enter(id, std::move(object));
        return;
    } else if constexpr (std::is_base_of_v<Track, Kind>) {
        // The pointer is copied here and in the branches below, since it is still needed for
        // m_parametrics; only that last use may move it.
        m_tracks.enter(id, object);
    } else if constexpr (std::is_same_v<Kind, GenericEffect>) {
        m_effects.enter(id, object);
    } else if constexpr (std::is_same_v<Kind, ScreenMetaData>) {
        m_screenMetaDatas.enter(id, object);
    } else {
        // Whatever is left must be a Media; any other class stops the build instead of landing in
        // the wrong table.
        static_assert(std::is_base_of_v<Media, Kind>);
        m_medias.enter(id, object);
    }
    // The return above ends the Source case only at run time; this test also keeps the call from
    // being compiled for Source. The table is shared by several kinds: if a track and then an
    // effect are entered as 4, each stays in its own table, but here 4 gives the effect.
    if constexpr (!std::is_same_v<Kind, Source>)
        m_parametrics.enter(id, std::move(object));
}

template <class T> void SymbolTable::addSymbol(Ident id, refcount_ptr<T> node) {
    static_assert(std::is_same_v<std::remove_const_t<T>, VectorNode>);
    m_vectorNodes.enter(id, node);
}

// Both kinds of double parameter go into one table as Parameter<double>, so a lookup does not tell
// them apart, and a number used for both keeps the later one.
template <>
void SymbolTable::addParameterSymbol<InterpolatingParam<double> const>(
    Ident id, std::shared_ptr<InterpolatingParam<double> const> parameter) {
    m_doubleParameters.enter(id, std::move(parameter));
}

template <>
void SymbolTable::addParameterSymbol<Parameter<double> const>(
    Ident id, std::shared_ptr<Parameter<double> const> parameter) {
    m_doubleParameters.enter(id, std::move(parameter));
}

// Two outcomes differ for the caller. A number missing from the table throws ValueException, while
// a track or media that is held but is not a T comes back as a null pointer from the cast. The
// tables asked without a cast already hold the type wanted.
template <class T> std::shared_ptr<T const> SymbolTable::symbolForIdent(Ident id) const {
    if constexpr (std::is_same_v<T, Source>)
        return find(m_sources, id);
    else if constexpr (std::is_same_v<T, Parameter<double>>)
        return find(m_doubleParameters, id);
    else if constexpr (std::is_same_v<T, Effect>)
        return find(m_effects, id);
    else if constexpr (std::is_same_v<T, ScreenMetaData>)
        return find(m_screenMetaDatas, id);
    else if constexpr (std::is_same_v<T, Parametric>)
        return find(m_parametrics, id);
    else if constexpr (std::is_base_of_v<Track, T>)
        return std::dynamic_pointer_cast<T const>(find(m_tracks, id));
    else
        return std::dynamic_pointer_cast<T const>(find(m_medias, id));
}

template <class T> refcount_ptr<T const> SymbolTable::refCountSymbolForIdent(Ident id) const {
    static_assert(std::is_same_v<T, VectorNode>);
    return find(m_vectorNodes, id);
}

// True means that one of the tables asked here holds the number, not which kind it is:
// symbolForIdent can still throw for another kind.
bool SymbolTable::hasSymbolForIdent(Ident id) const {
    return m_sources.holds(id) || m_medias.holds(id) || m_tracks.holds(id) || m_doubleParameters.holds(id) ||
           m_effects.holds(id) || m_screenMetaDatas.holds(id) || m_parametrics.holds(id);
}

// The kinds that can be registered and looked up; others do not link.
template void SymbolTable::addSymbol<Source const>(Ident, std::shared_ptr<Source const>);
// T is deduced from the caller's pointer, so the const and non-const forms are separate functions
// and both have to be instantiated.
#define VT_SYMBOL_CLIP_KIND(Kind)                                                                            \
    template void SymbolTable::addSymbol<Kind>(Ident, std::shared_ptr<Kind>);                                \
    template void SymbolTable::addSymbol<Kind const>(Ident, std::shared_ptr<Kind const>);
VT_SYMBOL_CLIP_KIND(UnifiedMedia)
VT_SYMBOL_CLIP_KIND(Group)
VT_SYMBOL_CLIP_KIND(Callout)
VT_SYMBOL_CLIP_KIND(Caption)
VT_SYMBOL_CLIP_KIND(TextBox)
VT_SYMBOL_CLIP_KIND(AbstractIMFile)
VT_SYMBOL_CLIP_KIND(AudioTransition)
VT_SYMBOL_CLIP_KIND(ImageTransition)
VT_SYMBOL_CLIP_KIND(VMFile)
VT_SYMBOL_CLIP_KIND(AMFile)
#undef VT_SYMBOL_CLIP_KIND
template void SymbolTable::addSymbol<VisualTrack const>(Ident, std::shared_ptr<VisualTrack const>);
template void SymbolTable::addSymbol<AudioTrack const>(Ident, std::shared_ptr<AudioTrack const>);
template void SymbolTable::addSymbol<GenericEffect>(Ident, std::shared_ptr<GenericEffect>);
template void SymbolTable::addSymbol<ScreenMetaData>(Ident, std::shared_ptr<ScreenMetaData>);
template void SymbolTable::addSymbol<VectorNode>(Ident, refcount_ptr<VectorNode>);

// Lookups name the type without const. A kind registered above but not listed here, such as
// TextBox, can still be fetched as Media or Parametric.
template std::shared_ptr<Source const> SymbolTable::symbolForIdent<Source>(Ident) const;
template std::shared_ptr<Media const> SymbolTable::symbolForIdent<Media>(Ident) const;
template std::shared_ptr<AbstractIMFile const> SymbolTable::symbolForIdent<AbstractIMFile>(Ident) const;
template std::shared_ptr<ImageTransition const> SymbolTable::symbolForIdent<ImageTransition>(Ident) const;
template std::shared_ptr<Group const> SymbolTable::symbolForIdent<Group>(Ident) const;
template std::shared_ptr<Callout const> SymbolTable::symbolForIdent<Callout>(Ident) const;
template std::shared_ptr<Caption const> SymbolTable::symbolForIdent<Caption>(Ident) const;
template std::shared_ptr<VMFile const> SymbolTable::symbolForIdent<VMFile>(Ident) const;
template std::shared_ptr<AMFile const> SymbolTable::symbolForIdent<AMFile>(Ident) const;
template std::shared_ptr<VisualTrack const> SymbolTable::symbolForIdent<VisualTrack>(Ident) const;
template std::shared_ptr<AudioTrack const> SymbolTable::symbolForIdent<AudioTrack>(Ident) const;
template std::shared_ptr<Parameter<double> const> SymbolTable::symbolForIdent<Parameter<double>>(Ident) const;
template std::shared_ptr<Effect const> SymbolTable::symbolForIdent<Effect>(Ident) const;
template std::shared_ptr<ScreenMetaData const> SymbolTable::symbolForIdent<ScreenMetaData>(Ident) const;
template std::shared_ptr<Parametric const> SymbolTable::symbolForIdent<Parametric>(Ident) const;
template refcount_ptr<VectorNode const> SymbolTable::refCountSymbolForIdent<VectorNode>(Ident) const;

} // namespace VtMediaLib
