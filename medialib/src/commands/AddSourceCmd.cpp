#include "commands/AddSourceCmd.h"

#include "clipbin/Source.h"
#include "commands/LinkCmd.h"
#include "datatypes/XMLOptions.h"
#include "timeline/AudioMedia.h"
#include "timeline/VisualMedia.h"

#include <utility>

namespace VtMediaLib {

AddSourceCmd::AddSourceCmd(std::shared_ptr<Source const> const& source, long long time, Range<long long>)
    : TrackMapCommand(source->timeline(), time) {}

AddSourceCmd::AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time)
    : TrackMapCommand(std::move(timeline), time) {}

std::shared_ptr<AddSourceCmd> AddSourceCmd::create(std::shared_ptr<Source const> const& source, long long time,
                                                   Range<long long> range) {
    return std::make_shared<AddSourceCmd>(source, time, range);
}

std::string AddSourceCmd::description() const {
    return std::string();
}

AddSourceCmd* AddSourceCmd::clone() const {
    return new AddSourceCmd(timeline(), time());
}

void AddSourceCmd::executeCommands(CommandHandler const*) {
    execute(visualPart());
    execute(audioPart());
    // Every copy is linked to the first one made, visual copies before sound copies.
    std::shared_ptr<Media const> anchor;
    auto link = [&](std::shared_ptr<Media const> copy) {
        if (!anchor)
            anchor = std::move(copy);
        else
            execute(LinkCmd::create(anchor, copy));
    };
    for (auto it = visualPart()->cloneListBegin(); it != visualPart()->cloneListEnd(); ++it)
        link(*it);
    for (auto it = audioPart()->cloneListBegin(); it != audioPart()->cloneListEnd(); ++it)
        link(*it);
}

void AddSourceCmd::xmlName(XMLOptions& options) const {
    options << "AddSourceCmd";
}

void AddSourceCmd::xmlAttributes(XMLOptions& options) const {
    options << "time=\"" << time() << "\" timeline=\"" << static_cast<void const*>(timeline().get()) << '"';
}

void AddSourceCmd::xmlBody(XMLOptions& options, int indent) const {
    visualPart()->toXML(options, indent, std::string());
    audioPart()->toXML(options, indent, std::string());
}

} // namespace VtMediaLib
