// The text a user sees for an effect known by its identifier (the effect library's name, as the project
// document stores it): a full name for effect bars, panels and menus, and a short name the asset bin
// also offers. Each table is filled from the string tables once, on its first use, and kept for the
// rest of the process. Main thread.
#pragma once

#include <string>

namespace VtEditor {

class EffectNameLocalizer {
public:
    // The identifier itself when it has no entry.
    static std::string localizedEffectName(std::string const& identifier);
    // The full name when it has no short one.
    static std::string localizedEffectShortName(std::string const& identifier);
};

} // namespace VtEditor
