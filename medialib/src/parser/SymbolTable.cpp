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

#include <type_traits>
#include <utility>

namespace VtMediaLib {

namespace {

template <class Map> typename Map::mapped_type const& find(Map const& map, SymbolTable::Ident id) {
    auto found = map.find(id);
    if (found == map.end())
        throw ValueException<unsigned int>("ident not found in source table", id);
    return found->second;
}

// Enters or replaces the number's object. A document numbers its objects in the order it lists them,
// so the number mostly goes after every number held: the hint makes that entry cost no search.
template <class Map, class Object> void enter(Map& map, SymbolTable::Ident id, Object&& object) {
    map.insert_or_assign(map.end(), id, std::forward<Object>(object));
}

} // namespace

SymbolTable::SymbolTable() = default;
SymbolTable::~SymbolTable() = default;

template <class T> void SymbolTable::addSymbol(Ident id, std::shared_ptr<T> object) {
    using Kind = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Kind, Source>) {
        enter(m_sources, id, std::move(object));
        return;
    } else if constexpr (std::is_base_of_v<Track, Kind>) {
        enter(m_tracks, id, object);
    } else if constexpr (std::is_same_v<Kind, GenericEffect>) {
        enter(m_effects, id, object);
    } else if constexpr (std::is_same_v<Kind, ScreenMetaData>) {
        enter(m_screenMetaDatas, id, object);
    } else {
        static_assert(std::is_base_of_v<Media, Kind>);
        enter(m_medias, id, object);
    }
    if constexpr (!std::is_same_v<Kind, Source>)
        enter(m_parametrics, id, std::move(object));
}

template <class T> void SymbolTable::addSymbol(Ident id, refcount_ptr<T> node) {
    static_assert(std::is_same_v<std::remove_const_t<T>, VectorNode>);
    enter(m_vectorNodes, id, node);
}

template <>
void SymbolTable::addParameterSymbol<InterpolatingParam<double> const>(
    Ident id, std::shared_ptr<InterpolatingParam<double> const> parameter) {
    enter(m_doubleParameters, id, std::move(parameter));
}

template <>
void SymbolTable::addParameterSymbol<Parameter<double> const>(
    Ident id, std::shared_ptr<Parameter<double> const> parameter) {
    enter(m_doubleParameters, id, std::move(parameter));
}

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

bool SymbolTable::hasSymbolForIdent(Ident id) const {
    return m_sources.count(id) || m_medias.count(id) || m_tracks.count(id) || m_doubleParameters.count(id) ||
           m_effects.count(id) || m_screenMetaDatas.count(id) || m_parametrics.count(id);
}

// The kinds that can be registered and looked up; others do not link.
template void SymbolTable::addSymbol<Source const>(Ident, std::shared_ptr<Source const>);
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
