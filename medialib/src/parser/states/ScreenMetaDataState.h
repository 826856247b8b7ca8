// The state of a video clip's "ScreenMetaData" element: each "ParameterFile" names the side file of one
// recorded stream. The names are checked and noted on a metadata object of the state's own, which goes
// with the state: the clip keeps the recording it shares with its source, nothing is loaded, run or
// registered. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class Project;
class ScreenMetaData;
class VMFile;

class ScreenMetaDataState : public ParserState {
public:
    ScreenMetaDataState(std::uint32_t id, std::shared_ptr<Project> project,
                        std::shared_ptr<VMFile const> clip, Parser* parser);
    ~ScreenMetaDataState() override;

    static char const* stateName() { return "ScreenMetaData State"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    // "ParameterFile" with exactly "filename" and "paramName", the name one of the ten streams.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::uint32_t m_id;
    std::shared_ptr<Project> m_project;
    std::shared_ptr<VMFile const> m_clip;
    std::shared_ptr<ScreenMetaData> m_metaData;
};

} // namespace VtMediaLib
