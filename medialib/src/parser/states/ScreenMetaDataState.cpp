/*
 * Checks the side files named for a recording's streams and notes each file name on a metadata
 * object. A fixed table ties each stream name to the setter that takes its file name, so one loop
 * serves them all. The metadata object holds the project and clip weakly, while the state itself
 * keeps both alive.
 */
#include "medialib/parser/states/ScreenMetaDataState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"

#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// The attribute lists of a "ParameterFile" element.
class ParameterFile {
public:
    ParameterFile() = delete;
    static char const* stateName() { return "ParameterFile State"; }
    static char const* requiredAttributes() { return "filename paramName"; }
    static char const* optionalAttributes() { return ""; }
};

// A stream's name as the document spells it, with the member function that stores its file name.
struct Stream {
    char const* name;
    void (ScreenMetaData::*setter)(std::string const&);
};

// Names are compared whole and with case. A new stream needs a row here and a setter of the same
// signature.
Stream const kStreams[] = {
    {"topmostWindowCoordinates", &ScreenMetaData::setTopmostWindowCoordinates},
    {"cursorLocation", &ScreenMetaData::setCursorLocation},
    {"cursorAction", &ScreenMetaData::setCursorAction},
    {"dirtyRects", &ScreenMetaData::setDirtyRects},
    {"recordingRegion", &ScreenMetaData::setRecordingRegion},
    {"slideTitles", &ScreenMetaData::setSlideTitles},
    {"slideTexts", &ScreenMetaData::setSlideTexts},
    {"slideComments", &ScreenMetaData::setSlideComments},
    {"cursorImagePath", &ScreenMetaData::setCursorImagePath},
    {"keyboardAction", &ScreenMetaData::setKeyboardAction},
};

} // namespace

// The parameters have been moved from by the time the metadata is created, so it is built from the
// members. This relies on m_metaData being declared after m_project and m_clip.
ScreenMetaDataState::ScreenMetaDataState(std::uint32_t id, std::shared_ptr<Project> project,
                                         std::shared_ptr<VMFile const> clip, Parser* parser)
    : ParserState(parser), m_id(id), m_project(std::move(project)), m_clip(std::move(clip)),
      m_metaData(ScreenMetaData::create(
          std::weak_ptr<ThreadSafe const>(m_project), std::weak_ptr<FileRepresentation const>(m_clip),
          std::weak_ptr<ProjectEditRate const>(m_project), std::weak_ptr<Parametric const>(m_clip))) {}

ScreenMetaDataState::~ScreenMetaDataState() = default;

std::unique_ptr<ParserState> ScreenMetaDataState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "ParameterFile") != 0)
        throwUnexpectedName(name, stateName());
    AttributeMap map = genMap<ParameterFile>(attributes);
    std::string const& paramName = map["paramName"];
    // paramName="cursorAction" matches the third row, so setCursorAction receives the "filename"
    // text. The setter is called through a dereferenced pointer because shared_ptr has no ->*
    // operator. A name without a row falls through to the exception.
    for (auto const& stream : kStreams)
        if (paramName == stream.name) {
            ((*m_metaData).*stream.setter)(map["filename"]);
            return std::make_unique<NullState>(parser());
        }
    throw ParserException("unrecognized screen meta data parameter:" + paramName, 0, 0);
}

void ScreenMetaDataState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
