/*
 * Holds the process's one Localizer in a function-local static and passes every localizeString
 * call to it, making a KeyLocalizer when none is set.
 */
#include "editor/core/util/Localizer.h"

namespace VtEditor {

namespace {

// The answer while no string table is installed: the English text itself.
class KeyLocalizer : public Localizer {
public:
    std::string localize(std::string const& key, std::string const&) override { return key; }
};

std::unique_ptr<Localizer>& installed() {
    static std::unique_ptr<Localizer> localizer;
    return localizer;
}

} // namespace

Localizer* Localizer::instance() {
    std::unique_ptr<Localizer>& localizer = installed();
    if (!localizer)
        localizer = std::make_unique<KeyLocalizer>();
    return localizer.get();
}

// Destroys the previous localizer, so pointers taken earlier from instance() go stale; passing
// null brings the KeyLocalizer back at the next instance() call.
void Localizer::setInstance(std::unique_ptr<Localizer> localizer) {
    installed() = std::move(localizer);
}

std::string Localizer::localizeString(std::string const& key, std::string const& comment) {
    return instance()->localize(key, comment);
}

} // namespace VtEditor
