// The edited project: timeline, source bin, clipboard, command history, edit rate and the one lock of
// the whole model. Every change enters as a command through `execute`, run as one transaction (command
// observers told before and after, write lock, update scope, notification delay). Held by shared
// pointer; model objects hold it weakly. Edits come from one editing thread; any thread may read
// under the lock.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/project/CommandExecutor.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class ClipBoard;
class Command;
class CommandHistory;
class CommandHistoryState;
class CommandObserver;
class Source;
class SourceBin;
class SourceBinSentry;
class Timeline;
class UpdateCommand;

class Project : public XMLable,
                public ThreadSafe,
                public ProjectEditRate,
                public Subject,
                public CommandExecutor {
public:
    // A fake execution: an update scope held open without a command, so that updates issued meanwhile
    // run when it ends. Copies share it; it ends when the last copy goes. Must not outlive the project.
    class FakeExecute {
    public:
        explicit FakeExecute(Project* project);
        FakeExecute(FakeExecute const& other);
        FakeExecute& operator=(FakeExecute const&) = delete;
        // The updates run here, so one that fails leaves through the destructor to whoever ended the
        // fake execution, as it would leave an execute. While another failure unwinds, the update
        // scope reports the second one instead of throwing it.
        ~FakeExecute() noexcept(false);

    private:
        Project* m_project;
        int* m_count;
    };

    // Ticks per second, reduced to lowest terms. A denominator of 0 throws boost::bad_rational.
    static std::shared_ptr<Project> create(EditRate const& editRate);
    static std::shared_ptr<Project> create(unsigned numerator, unsigned denominator);

    ~Project() override = default;

    // --- commands --------------------------------------------------------------------------------------
    // True when the command reported success and was recorded.
    bool execute(std::shared_ptr<Command> command) override = 0;
    // Queues a non-undoable update for the end of the outermost open update scope; dropped unrun when
    // no scope is open. Always true.
    virtual bool update(std::shared_ptr<UpdateCommand> command) = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void combineLastCommands() = 0;
    // The next executed command is merged into the undo entry before it.
    virtual void combineNextCommand() = 0;
    virtual CommandHistoryState commandState() const = 0;
    virtual void restoreCommandState(CommandHistoryState const& state) = 0;
    // Observers are not owned; the same observer may be attached more than once.
    virtual void attachCommandObserver(CommandObserver* observer) = 0;
    // Removes every entry of the observer.
    virtual void detachCommandObserver(CommandObserver* observer) = 0;

    // --- members, read under the lock ------------------------------------------------------------------
    virtual std::shared_ptr<Timeline const> timeline() const = 0;
    virtual std::shared_ptr<SourceBin const> sourceBin() const = 0;
    virtual std::shared_ptr<CommandHistory const> commandHistory() const = 0;
    virtual std::shared_ptr<ClipBoard> clipBoard() = 0;

    // --- sources: no lock of their own; callers run them inside a command or under the write lock -----
    virtual void changeSourcesFile(std::shared_ptr<Source const> source, std::string const& path) = 0;
    virtual void renameSourcesFile(std::shared_ptr<Source const> source, std::string const& name) = 0;
    virtual void addSourceBinSentry(std::shared_ptr<SourceBinSentry> sentry) = 0;
    virtual void dropSourceOffline(std::shared_ptr<Source const> source) = 0;
    virtual void bringSourceOnline(std::shared_ptr<Source const> source) = 0;

    // A project sharing this project's lock, whose timeline and source bin are the given ones; made on
    // the first call and kept, later calls only replace its timeline and source bin.
    virtual std::shared_ptr<Project> parsingProject(std::shared_ptr<Timeline const> timeline,
                                                    std::shared_ptr<SourceBin const> sourceBin) = 0;

    virtual void beginFakeExecute() = 0;
    virtual void endFakeExecute() = 0;

    FakeExecute fakeExecute() { return FakeExecute(this); }
};

} // namespace VtMediaLib
