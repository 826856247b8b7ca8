// A command that runs a function through the handler it is given: how tests build their starting
// projects and reach single primitives inside a real transaction. Cannot be undone in any useful way
// (unexecute does nothing). Owned by the test; runs on the test's thread.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <functional>
#include <string>
#include <utility>

namespace VtTest {

class FunctionCommand : public VtMediaLib::Command {
public:
    explicit FunctionCommand(std::function<void(VtMediaLib::CommandHandler&)> run) : m_run(std::move(run)) {}
    std::string description() const override { return {}; }
    FunctionCommand* clone() const override { return new FunctionCommand(m_run); }
    bool execute(VtMediaLib::CommandHandler* handler) override {
        m_run(*handler);
        return true;
    }
    bool unexecute(VtMediaLib::CommandHandler*) override { return true; }
    void xmlName(VtMediaLib::XMLOptions&) const override {}
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    std::function<void(VtMediaLib::CommandHandler&)> m_run;
};

} // namespace VtTest
