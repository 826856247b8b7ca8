// Sources that hold clips: each clip keeps its source alive and the source keeps its clips, so such
// a source is never freed. Tests that need file-backed clips make their sources through this, which
// tells the leak checker that what the source allocates while it is made is meant to stay.
#pragma once

#include "clipbin/MediaFileStats.h"
#include "clipbin/Source.h"

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace VtTest {

inline std::shared_ptr<VtMediaLib::Source>
unreclaimedSource(std::shared_ptr<VtMediaLib::ProjectEditRate const> const& editRate,
                  std::weak_ptr<VtMediaLib::ThreadSafe const> const& lock,
                  std::shared_ptr<VtMediaLib::MediaFileStats> const& stats) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler const keep;
#endif
    return VtMediaLib::Source::create(editRate, lock, stats);
}

} // namespace VtTest
