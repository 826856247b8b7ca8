// The element states of the action layer of a project document, pushed by the model's Parser: the
// root ("ZuProject" or a plain "Project"), the wrapper's children, the action bins, the actions of a
// clip, an action's parameter ranges, and the per-clip "MediaActionBin" entries, which carry nothing
// and are skipped. They live on the reader's stack and run on the reading thread.
#pragma once

#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/StartState.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Project;
} // namespace VtMediaLib

namespace ZuMediaLib {

class Action;
class ActionBin;
class ZuProject;

class ZuStartState : public VtMediaLib::StartState {
public:
    explicit ZuStartState(VtMediaLib::Parser* parser) : StartState(parser) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}
    std::shared_ptr<VtMediaLib::Project> project() override { return m_project; }
    std::shared_ptr<ZuProject> zuProject() const { return m_zuProject; }

    // Makes the model project from the element's edit rate, wraps it at once, so that every clip read
    // reaches the extended project, and hands the content to the model's ProjectState.
    std::unique_ptr<VtMediaLib::ParserState> startProject(char const* name, char const** attributes);

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<ZuProject> m_zuProject;
};

class ZuProjectState : public VtMediaLib::ParserState {
public:
    ZuProjectState(VtMediaLib::Parser* parser, ZuStartState* start) : ParserState(parser), m_start(start) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}

private:
    ZuStartState* m_start;
};

class ActionBinState : public VtMediaLib::ParserState {
public:
    ActionBinState(VtMediaLib::Parser* parser, std::shared_ptr<ZuProject> project,
                   std::shared_ptr<ActionBin> bin)
        : ParserState(parser), m_project(std::move(project)), m_bin(std::move(bin)) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<ZuProject> m_project;
    std::shared_ptr<ActionBin> m_bin;
};

class MediasActionsState : public VtMediaLib::ParserState {
public:
    MediasActionsState(VtMediaLib::Parser* parser, std::shared_ptr<ZuProject> project,
                       std::shared_ptr<VtMediaLib::Media const> clip, std::shared_ptr<ActionBin> bin)
        : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)), m_bin(std::move(bin)) {
    }

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<ZuProject> m_project;
    std::shared_ptr<VtMediaLib::Media const> m_clip;
    std::shared_ptr<ActionBin> m_bin;
};

class ActionState : public VtMediaLib::ParserState {
public:
    ActionState(VtMediaLib::Parser* parser, std::shared_ptr<ZuProject> project,
                std::shared_ptr<Action> action, std::shared_ptr<ActionBin> bin)
        : ParserState(parser), m_project(std::move(project)), m_action(std::move(action)),
          m_bin(std::move(bin)) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    // Files the action, now complete, in its bin.
    void endElement(char const* name) override;

private:
    std::shared_ptr<ZuProject> m_project;
    std::shared_ptr<Action> m_action;
    std::shared_ptr<ActionBin> m_bin;
};

class ParameterRangesState : public VtMediaLib::ParserState {
public:
    ParameterRangesState(VtMediaLib::Parser* parser, std::shared_ptr<ZuProject> project,
                         std::shared_ptr<Action> action)
        : ParserState(parser), m_project(std::move(project)), m_action(std::move(action)) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<ZuProject> m_project;
    std::shared_ptr<Action> m_action;
};

class MediaActionBinState : public VtMediaLib::ExtraDataState {
public:
    explicit MediaActionBinState(VtMediaLib::Parser* parser) : ExtraDataState(parser) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* /*name*/) override {}
    void setParent(std::shared_ptr<VtMediaLib::SubProject> /*parent*/) override {}
    void setKey(std::string const& /*key*/) override {}
    void setAttributes(char const** /*attributes*/) override {}
    std::unique_ptr<VtMediaLib::ExtraDataState> clone() const override;
};

} // namespace ZuMediaLib
