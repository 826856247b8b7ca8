// A clip's other faces (its observable, its effect list, its metadata, its kind) reached from its
// Media face without a cross cast for every clip. A dynamic_cast across the clip kinds' class trees
// walks the whole tree and compares type names on the way, a microsecond or so, which 10,000 clips
// pay several times over as a project's timeline makes their controllers. Where a face lies within
// a clip, and whether it has one at all, depends on the clip's kind alone: each kind is cast once
// (per thread) and its faces found by their offset from then on.
#pragma once

#include "medialib/timeline/Media.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace VtEditor {

// The clip as a Face, or null when its kind has none (or more than one): what
// dynamic_cast<Face const*>(&media) gives.
template <typename Face> Face const* clipFace(VtMediaLib::Media const& media) {
    struct Kind {
        std::type_info const* type;
        bool hasFace;
        std::ptrdiff_t offset;
    };
    // A handful of clip kinds; the same kind may come twice under type records of two libraries.
    thread_local std::vector<Kind> kinds;
    std::type_info const* const type = &typeid(media);
    auto const* const base = reinterpret_cast<char const*>(&media);
    for (Kind const& kind : kinds) {
        if (kind.type == type)
            return kind.hasFace ? reinterpret_cast<Face const*>(base + kind.offset) : nullptr;
    }
    Face const* const face = dynamic_cast<Face const*>(&media);
    kinds.push_back({type, face != nullptr, face ? reinterpret_cast<char const*>(face) - base : 0});
    return face;
}

} // namespace VtEditor
