// The state of a "UnifiedMedia" element in a track's clip list: the joined clip of one sound and one
// picture clip. The halves are made by the ordinary clip creation of audio and visual clip lists, onto
// two scratch tracks of the state's own; when the element ends they are taken off, joined, given the
// element's metadata, made the parent of their effects, put on the real track and registered under the
// element's "id". Without exactly one half of each kind a warning is written and nothing is added. A
// state dropped by a failed read joins nothing. Belongs to the parser's stack.
#pragma once

#include "medialib/attributes/SubProject.h"
#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class AudioTrack;
class Command;
class Project;
class ThreadSafe;
class Track;
class VisualTrack;

class UnifiedMediaState : public ParserState {
public:
    // Keeps the metadata of the joined clip while the clip does not exist yet. Never written.
    class MetaDataHolder : public SubProject {
    public:
        explicit MetaDataHolder(std::weak_ptr<ThreadSafe const> lockOwner);
        ~MetaDataHolder() override;

        std::weak_ptr<ThreadSafe const> projectMutex() const override { return m_lockOwner; }
        void generateMetaDataMap() const override;
        MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

        void xmlName(XMLOptions& /*options*/) const override {}
        void xmlAttributes(XMLOptions& /*options*/) const override {}
        void xmlBody(XMLOptions& /*options*/, int /*indent*/) const override {}

    private:
        std::weak_ptr<ThreadSafe const> m_lockOwner;
        mutable std::unique_ptr<MetaDataMap> m_metaData;
    };

    UnifiedMediaState(std::uint32_t id, std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                      Parser* parser);
    ~UnifiedMediaState() override;

    static char const* stateName() { return "UnifiedMedia"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    // "MetaData", or a half that the visual or the audio clip creation makes; the visual half waiting
    // to be put on its scratch track goes there first.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    // Puts the last visual half on its scratch track and joins the halves.
    void endElement(char const* name) override;

private:
    void runPending();
    void join();

    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<AudioTrack> m_audioTrack;
    std::shared_ptr<VisualTrack> m_visualTrack;
    std::shared_ptr<Command> m_pending;
    std::uint32_t m_id;
    std::shared_ptr<MetaDataHolder> m_metaData;
};

} // namespace VtMediaLib
