// Private temporary folders and files. The per-user folder is $XDG_RUNTIME_DIR/veltrano when that is
// set, else a folder of this user's own under $TMPDIR (or /tmp), made 0700 and checked to be a real
// folder this user owns and nobody else may enter, so another user can neither read nor redirect what
// is written there. Any thread may call.
#pragma once

#include <string>

namespace VtBase::platform {

class PrivateTempFolder {
public:
    // The folder, made when missing. Throws KryException when it cannot be made or is not safe (a
    // link, another owner, open to others).
    static std::string userFolder();
    // $TMPDIR itself when it is a real folder (no link) of this user's that nobody else may enter, as
    // the editor's private folder it starts the recorder with; else userFolder(). Throws as that does.
    static std::string temporaryFolder();
    // A new private folder inside it from the template (its X's replaced, mkdtemp).
    static std::string makeRunFolder(std::string const& nameTemplate);
    // A new private folder (0700) in `parent` from the template; throws KryException when it cannot be
    // made.
    static std::string makeFolder(std::string const& parent, std::string const& nameTemplate);
    // A new empty file in the folder from the template (mkstemp); returns its path.
    static std::string makeFile(std::string const& folder, std::string const& nameTemplate);
};

} // namespace VtBase::platform
