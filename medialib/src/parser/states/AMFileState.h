// The state of the inside of an "AMFile" element. The clip is created, registered and on its track
// before this state exists; its children (parameters, attributes, links, edge modifications, effects,
// metadata, extra data) each change it through commands as they are read, and nothing is left for the
// element's end. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"
#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class AMFile;
class Project;

class AMFileState : public ParserState {
public:
    // The clip's "Attributes": "sampleRate", "bitDepth", "ident" and "gain". The owner stays below it
    // on the parser's stack.
    class Attributes : public AttributesState {
    public:
        explicit Attributes(AMFileState* owner);

        std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

        void setSampleRate(AttributeMap& map);
        void setBitDepth(AttributeMap& map);
        void setIdent(AttributeMap& map);
        void setGain(AttributeMap& map);

    private:
        AMFileState* m_owner;
    };

    AMFileState(std::shared_ptr<Project> project, std::shared_ptr<AMFile> clip, Parser* parser);

    static char const* stateName() { return "AMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src channelNumber";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startAttributes(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<AMFile> m_clip;
};

} // namespace VtMediaLib
