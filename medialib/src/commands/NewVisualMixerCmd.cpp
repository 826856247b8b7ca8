/*
 * Creates the timeline's visual mixer and tracks the canvas size that changes along with it.
 * Execute records the size on both sides of the creation. Undo and redo move the mixer out or in
 * and then write the matching size through the handler.
 */
#include "medialib/commands/NewVisualMixerCmd.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"

namespace VtMediaLib {

NewVisualMixerCmd::NewVisualMixerCmd(float width, float height) : m_width(width), m_height(height) {}

NewVisualMixerCmd::NewVisualMixerCmd(NewVisualMixerCmd const& other) : Command(other) {
    if (other.m_createdMixer)
        m_createdMixer = sharedClone(other.m_createdMixer);
}

std::shared_ptr<NewVisualMixerCmd> NewVisualMixerCmd::create(float width, float height) {
    return std::make_shared<NewVisualMixerCmd>(width, height);
}

std::string NewVisualMixerCmd::description() const {
    return std::string();
}

NewVisualMixerCmd* NewVisualMixerCmd::clone() const {
    return new NewVisualMixerCmd(*this);
}

bool NewVisualMixerCmd::execute(CommandHandler* handler) {
    auto const timeline = handler->timeline();
    // Read before the mixer is created, since creation changes these attributes. Locals hold the
    // values until the handler call has returned, so an exception there leaves the members as they
    // were.
    float const oldWidth = timeline->attributeWidth()->value();
    float const oldHeight = timeline->attributeHeight()->value();
    m_createdMixer = handler->newVisualMixer(m_width, m_height);
    m_oldWidth = oldWidth;
    m_oldHeight = oldHeight;
    // Read back from the timeline rather than copied from m_width and m_height, so that redo
    // restores what the timeline actually held.
    m_newWidth = timeline->attributeWidth()->value();
    m_newHeight = timeline->attributeHeight()->value();
    return true;
}

bool NewVisualMixerCmd::unexecute(CommandHandler* handler) {
    handler->removeVisualMixer();
    // With a canvas of 1280 by 720 before and 1920 by 1080 after execute, this writes 1280 by 720
    // and redo writes 1920 by 1080.
    setCanvasSize(handler, m_oldWidth, m_oldHeight);
    return true;
}

bool NewVisualMixerCmd::reexecute(CommandHandler* handler) {
    m_createdMixer = handler->newVisualMixer(m_createdMixer);
    setCanvasSize(handler, m_newWidth, m_newHeight);
    return true;
}

void NewVisualMixerCmd::setCanvasSize(CommandHandler* handler, float width, float height) {
    auto const timeline = handler->timeline();
    handler->setAttributeValue(timeline->attributeWidth(), width);
    handler->setAttributeValue(timeline->attributeHeight(), height);
}

void NewVisualMixerCmd::xmlName(XMLOptions& options) const {
    options << "NewVisualMixerCmd";
}

void NewVisualMixerCmd::xmlAttributes(XMLOptions& options) const {
    options << "visualMixer=\"" << static_cast<void const*>(m_createdMixer.get()) << "\" width=\"" << m_width
            << "\" height=\"" << m_height << '"';
}

void NewVisualMixerCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
