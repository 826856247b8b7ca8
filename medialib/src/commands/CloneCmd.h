// One step that makes a copy of a model object and keeps it: the first execution clones the source,
// later executions (redo) hand out the very same copy again. Undo has nothing to take back; the copy
// stays with the command for its whole life. Held by shared pointer in a history; runs on the
// executing thread inside the project's write lock.
#pragma once

#include "medialib/attributes/SharedClone.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class Media;

namespace CloneCmdDetail {

template <class T> std::shared_ptr<T> copyOf(std::shared_ptr<T const> const& source) {
    return sharedClone(source);
}
// A clip is copied as a clip of its own kind, on no track and with no links.
std::shared_ptr<Media> copyOf(std::shared_ptr<Media const> const& source);

} // namespace CloneCmdDetail

template <class T> class CloneCmd : public Command {
public:
    explicit CloneCmd(std::shared_ptr<T const> source) : m_source(std::move(source)) {}
    // A copy holds neither the source nor its copy.
    CloneCmd(CloneCmd const& other) : Command(other) {}

    static std::shared_ptr<CloneCmd> create(std::shared_ptr<T const> source) {
        return std::make_shared<CloneCmd>(std::move(source));
    }

    // Empty before the first execution.
    std::shared_ptr<T> const& getClone() const { return m_clone; }

    std::string description() const override { return std::string(); }
    CloneCmd* clone() const override { return new CloneCmd(*this); }

    bool execute(CommandHandler*) override {
        if (!m_clone)
            m_clone = CloneCmdDetail::copyOf(m_source);
        return true;
    }
    bool unexecute(CommandHandler*) override { return true; }

    void xmlName(XMLOptions& options) const override { options << "CloneCmd"; }
    void xmlAttributes(XMLOptions& options) const override {
        options << "cloneable=\"" << static_cast<void const*>(m_source.get()) << "\" clone=\""
                << static_cast<void const*>(m_clone.get()) << '"';
    }
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<T const> m_source;
    std::shared_ptr<T> m_clone;
};

} // namespace VtMediaLib
