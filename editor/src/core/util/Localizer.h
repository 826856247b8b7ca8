// User-visible text in the user's language. The key is the English text; the comment only helps
// translators. The application shell installs its localiser, which looks the key up in its string
// table; until one is installed the key itself is the answer. Main thread only, no lock.
#pragma once

#include <memory>
#include <string>

namespace VtEditor {

class Localizer {
public:
    virtual ~Localizer() = default;

    virtual std::string localize(std::string const& key, std::string const& comment) = 0;

    // The installed localiser; one answering the key when none is installed.
    static Localizer* instance();
    // Installs the platform's localiser (null goes back to answering the key).
    static void setInstance(std::unique_ptr<Localizer> localizer);
    static std::string localizeString(std::string const& key, std::string const& comment);
};

} // namespace VtEditor
