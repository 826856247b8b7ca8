/*
 * Runs a LoadSourceCmd and then sends a dispatcher over the visual clips of the loaded source,
 * which sets the screen metadata on each video clip. The dispatcher holds a pointer back to the
 * command, so its attribute changes are recorded behind the load step. Any other kind of visual
 * clip ends the visit with an exception.
 */
#include "medialib/commands/LoadScreenSourceCmd.h"

#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/VisualMedia.h"

#include <utility>

namespace VtMediaLib {

namespace {

using MetaDataPtr = std::shared_ptr<ScreenMetaData const>;

// Visits the visual clips of a freshly loaded source: a movie clip gets the recording's metadata as a
// recorded step of the command; any other visual clip means the file is no screen recording.
class MetaDataSetter : public ConstMediaDispatcher {
public:
    MetaDataSetter(LoadScreenSourceCmd* command, std::shared_ptr<ScreenMetaData> metaData)
        : m_command(command), m_metaData(std::move(metaData)) {}

    void dispatchMedia(std::shared_ptr<AMFile const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<Callout const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<Caption const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<Group const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { refuse(); }
    // The two accepted kinds meet in handleVMFile through their common base VMFile; a kind that
    // should also carry metadata has to be routed there instead of to refuse().
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { handleVMFile(std::move(media)); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override {
        handleVMFile(std::move(media));
    }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { refuse(); }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override { refuse(); }

    virtual void handleVMFile(std::shared_ptr<VMFile const> media) {
        // The metadata reads its side files beside the clip's movie. This belongs to the metadata,
        // not to the project, so undo leaves it as it is.
        m_metaData->setParent(std::weak_ptr<FileRepresentation const>(media),
                              std::weak_ptr<Parametric const>(media));
        // Every video clip of the source is given the same metadata object, not a copy. Going
        // through the command's execute is what makes undo restore the attribute.
        m_command->execute(SetAttributeValueCmd<MetaDataPtr>::create(media->screenMetaData(), m_metaData));
    }

private:
    // Reached only once the load step has run, since the clips' kinds are unknown before; the
    // exception therefore has to fail the whole command, not just this visit.
    [[noreturn]] static void refuse() {
        throw VtMediaLibException("trying to LoadScreenSource with an invalid file");
    }

    // Not owned: the setter is a local of addScreenMetaData and ends before the command's
    // execution does.
    LoadScreenSourceCmd* m_command;
    // Not const, unlike the attribute's value type, because setParent changes it.
    std::shared_ptr<ScreenMetaData> m_metaData;
};

void addScreenMetaData(LoadScreenSourceCmd* command, std::shared_ptr<Source const> const& source,
                       std::shared_ptr<ScreenMetaData> const& metaData) {
    MetaDataSetter setter(command, metaData);
    // Only clips of type VisualMedia are visited, so others in the source do not lead to refuse().
    // A source with no visual clip loads without metadata and without an error.
    for (auto it = source->mediaBegin<VisualMedia const>(); it != source->mediaEnd<VisualMedia const>(); ++it)
        (*it)->receiveDispatcher(static_cast<ConstMediaDispatcher*>(&setter));
}

} // namespace

// The load step is made at construction, so source() has a step to ask even before execution.
LoadScreenSourceCmd::LoadScreenSourceCmd(std::string const& path, std::shared_ptr<ScreenMetaData> metaData)
    : LoadScreenSourceCmd(LoadSourceCmd::create(path), std::move(metaData)) {}

LoadScreenSourceCmd::LoadScreenSourceCmd(std::shared_ptr<LoadSourceCmd> loadStep,
                                         std::shared_ptr<ScreenMetaData> metaData)
    : m_loadStep(std::move(loadStep)), m_metaData(std::move(metaData)) {}

std::shared_ptr<LoadScreenSourceCmd> LoadScreenSourceCmd::create(std::string const& path,
                                                                 std::shared_ptr<ScreenMetaData> metaData) {
    return std::make_shared<LoadScreenSourceCmd>(path, std::move(metaData));
}

std::shared_ptr<Source const> LoadScreenSourceCmd::source() const {
    return m_loadStep->source();
}

std::string LoadScreenSourceCmd::description() const {
    return "LoadScreenSourceCmd";
}

// Goes through the private constructor, which starts with an empty step list. As the load step is
// shared, source() gives the same answer on both commands.
LoadScreenSourceCmd* LoadScreenSourceCmd::clone() const {
    return new LoadScreenSourceCmd(m_loadStep, m_metaData);
}

void LoadScreenSourceCmd::executeCommands(CommandHandler const*) {
    // Must come first: a load step made from a path has no source to visit until it has executed.
    execute(m_loadStep);
    addScreenMetaData(this, m_loadStep->source(), m_metaData);
}

void LoadScreenSourceCmd::xmlName(XMLOptions& options) const {
    options << "LoadScreenSourceCmd";
}

void LoadScreenSourceCmd::xmlAttributes(XMLOptions&) const {}

void LoadScreenSourceCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
