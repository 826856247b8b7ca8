// Takes back what a failed edit began. While a scope is open (the application opens one around each
// event it hands out), the first command, undo or redo run on a watched project records that
// project's history as it stood; when the handler fails with an exception, the scope brings every
// project it recorded back to that history, so that none is left half edited and the history holds
// only the steps that were completed. Scopes nest as event loops do (a dialog's loop inside a
// handler): each takes back only what ran inside it. A watch belongs to the project window, for the
// life of its project. Watches and their projects: main thread only; scopes may be opened on any
// thread (the application opens one for every event it hands out) and are the opening thread's own.
#pragma once

#include "medialib/commands/CommandObserver.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class EditRollback {
public:
    // Records the project's history for the innermost open scope, before its first command there.
    class Watch : public VtMediaLib::CommandObserver {
    public:
        explicit Watch(std::shared_ptr<VtMediaLib::Project> project);
        ~Watch() override;
        Watch(Watch const&) = delete;
        Watch& operator=(Watch const&) = delete;

        void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
        void postCommandNotify() override {}

    private:
        std::shared_ptr<VtMediaLib::Project> m_project;
    };

    // One event's edits. Closing a scope without a roll back keeps everything it recorded done.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(Scope const&) = delete;
        Scope& operator=(Scope const&) = delete;

        // Brings every project a command of this scope changed back to its history before that
        // command; answers how many projects were taken back. A project whose history cannot be
        // brought back (its earlier state dropped from the history) is logged and left.
        int rollBack();
        // Whether any watched project ran a command inside this scope.
        bool recordedAny() const;

    private:
        struct Recorded;
        std::unique_ptr<Recorded> m_recorded;
        Scope* m_outer;
        friend class Watch;
    };
};

} // namespace VtEditor
