// Clip speed shown as an effect: the name it goes by in effect lists, and the clip's flag that says
// whether a clip speed has been applied. Main thread; the flag's look-up holds the clip's read lock
// and its first creation the write lock, each only for its own step.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
class SubProject;
template <class T> class Attribute;
} // namespace VtMediaLib

namespace VtEditor {

class ClipSpeedUtil {
public:
    ClipSpeedUtil() = delete;

    // "ClipSpeedEffectName": no effect of the effect library bears it.
    static std::string const clipSpeedEffectName;

    // The clip's boolean metadata entry "clipSpeedAttribute"; made false on first use (outside any
    // command, so no undo takes it away), replacing an entry of that name of another type; a joined
    // clip's picture and sound get theirs with it. Only commands change its value.
    static std::shared_ptr<VtMediaLib::Attribute<bool> const>
    clipSpeedAttributeForMedia(std::shared_ptr<VtMediaLib::Media const> const& media);
    // The same with the clip's metadata already at hand (the clip itself, as its metadata).
    static std::shared_ptr<VtMediaLib::Attribute<bool> const>
    clipSpeedAttributeForMedia(std::shared_ptr<VtMediaLib::Media const> const& media,
                               VtMediaLib::SubProject const& metaData);
    // The flag's value, read without making the entry: false when the clip has none. For commands,
    // whose undo must give back the document exactly as it was.
    static bool hasClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& media);
    // The clip's entry, or empty when it has none; makes no metadata of its own.
    static std::shared_ptr<VtMediaLib::Attribute<bool> const>
    existingClipSpeedAttribute(std::shared_ptr<VtMediaLib::Media const> const& media);
};

} // namespace VtEditor
