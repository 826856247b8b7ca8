// The veto through which the editor refuses files offered to a source bin: asked with the new
// file's statistics before the source enters. Implemented by the editor, owned by the bin once
// registered; asked on the editing thread inside commands.
#pragma once

#include <string>

namespace VtMediaLib {

class MediaFileStats;

class SourceBinSentry {
public:
    virtual ~SourceBinSentry() = default;

    // A label, used only in the line that reports a refusal.
    virtual std::string name() const = 0;
    virtual bool doesAllowEntry(MediaFileStats const* stats) const = 0;
};

} // namespace VtMediaLib
