// The reader's memory of a document's object numbers: each state that creates an object of a
// registered kind enters it under its element's "id", and later states resolve references through
// it by the kind their attribute promises. Kept by kind in one table each; a lookup of a number the
// kind's table lacks throws ValueException<unsigned int>, one that holds an object of another kind
// answers an empty pointer. Owned by the Parser; holds strong references; used by the parse's thread.
#pragma once

#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Effect;
template <class T> class InterpolatingParam;
class Media;
template <class T> class Parameter;
class Parametric;
class ScreenMetaData;
class Source;
class Track;
class VectorNode;

class SymbolTable : public VtObject {
public:
    using Ident = std::uint32_t;

    SymbolTable();
    SymbolTable(SymbolTable const&) = delete;
    SymbolTable& operator=(SymbolTable const&) = delete;
    ~SymbolTable() override;

    // Registers by the caller's static type T: `Source const`; a clip kind (UnifiedMedia, Group,
    // Callout, Caption, TextBox, AbstractIMFile, AudioTransition, ImageTransition, VMFile, AMFile);
    // `VisualTrack const`, `AudioTrack const`; GenericEffect; ScreenMetaData. Every kind but Source
    // also stands in the table of parameter owners. A later registration under the same number
    // replaces the earlier one of its tables.
    template <class T> void addSymbol(Ident id, std::shared_ptr<T> object);
    // Vector nodes are counted by refcount_ptr (T = VectorNode).
    template <class T> void addSymbol(Ident id, refcount_ptr<T> node);
    // Only the two double parameter kinds (InterpolatingParam<double> const, Parameter<double> const)
    // are kept; every other parameter kind is passed over.
    template <class P> void addParameterSymbol(Ident /*id*/, std::shared_ptr<P> /*parameter*/) {}

    // The object of kind T under the number: Source, Media, AbstractIMFile, ImageTransition, Group,
    // Callout, Caption, VMFile, AMFile, VisualTrack, AudioTrack, Parameter<double>, Effect,
    // ScreenMetaData, Parametric. Empty when the number holds an object of another kind of the same
    // table; ValueException<unsigned int> "ident not found in source table" when the table lacks it.
    template <class T> std::shared_ptr<T const> symbolForIdent(Ident id) const;
    // T = VectorNode.
    template <class T> refcount_ptr<T const> refCountSymbolForIdent(Ident id) const;

    // Whether any table but the vector nodes' holds the number.
    bool hasSymbolForIdent(Ident id) const;

    // The links that clips' "LinkedMedia" lists name, kept until the timeline is read: a link may
    // name a clip that comes later in the document.
    void addLink(std::shared_ptr<Media const> clip, Ident linked) {
        m_links.emplace_back(std::move(clip), linked);
    }
    std::vector<std::pair<std::shared_ptr<Media const>, Ident>> takeLinks() { return std::move(m_links); }

private:
    // Objects by number, kept in a vector in the order of their numbers. A document numbers its
    // objects in the order it lists them, so an entry mostly goes at the end: a load enters hundreds
    // of thousands of parameters, which a tree would allocate a node each for.
    template <class Object> class IdentTable {
    public:
        // Enters or replaces the number's object.
        void enter(Ident id, Object object);
        // The number's object, or null.
        Object const* find(Ident id) const;
        bool holds(Ident id) const { return find(id) != nullptr; }

    private:
        std::vector<std::pair<Ident, Object>> m_entries;
    };

    IdentTable<std::shared_ptr<Source const>> m_sources;
    IdentTable<std::shared_ptr<Media const>> m_medias;
    IdentTable<std::shared_ptr<Track const>> m_tracks;
    IdentTable<std::shared_ptr<Parameter<double> const>> m_doubleParameters;
    IdentTable<std::shared_ptr<Effect const>> m_effects;
    IdentTable<std::shared_ptr<ScreenMetaData const>> m_screenMetaDatas;
    IdentTable<refcount_ptr<VectorNode const>> m_vectorNodes;
    IdentTable<std::shared_ptr<Parametric const>> m_parametrics;
    std::vector<std::pair<std::shared_ptr<Media const>, Ident>> m_links;
};

template <>
void SymbolTable::addParameterSymbol<InterpolatingParam<double> const>(
    Ident id, std::shared_ptr<InterpolatingParam<double> const> parameter);
template <>
void SymbolTable::addParameterSymbol<Parameter<double> const>(
    Ident id, std::shared_ptr<Parameter<double> const> parameter);

} // namespace VtMediaLib
