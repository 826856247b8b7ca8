/*
 * Routes the child elements of visual, audio and generic mixers to the states that read them. Each
 * mixer state compares the child's name and returns a new state that shares the project and the
 * mixer; a name it does not know throws. The visual and audio mixers also have a nested Attributes
 * state, which reaches the mixer and project through its owner and writes one mixer attribute per
 * element. Names are compared exactly, including case.
 */
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/AudioMixerState.h"
#include "medialib/parser/states/CameraParameters.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/GenericMixerState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/TracksState.h"
#include "medialib/parser/states/TransformerState.h"
#include "medialib/parser/states/VisualMixerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/VisualMixer.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// Both Attributes states report through this, with the same state name, so the message gives the
// attribute but not whether the mixer was visual or audio.
[[noreturn]] void throwUnexpectedAttribute(std::string const& name) {
    throw ParserException("Unexpected attribute \"" + name + "\" in " + AttributesState::stateName(), 0, 0);
}

} // namespace

// --- visual mixer ------------------------------------------------------------

VisualMixerState::VisualMixerState(std::shared_ptr<Project> project, std::shared_ptr<VisualMixer const> mixer,
                                   Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_mixer(std::move(mixer)) {}

// The element's own attributes are ignored here; values come from its children. Only this mixer
// kind accepts "Parameters" and "Transformer".
std::unique_ptr<ParserState> VisualMixerState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    if (std::strcmp(name, "Tracks") == 0)
        return std::make_unique<TracksState<VisualMixer>>(m_project, m_mixer, parser());
    if (std::strcmp(name, "Parameters") == 0) {
        auto state = std::make_unique<GenericParametersState>(parser(), "VisualMixer State Parameters");
        // The parameters state starts out generic, so the camera parameters must be pushed into it
        // before it is returned and begins to meet child elements.
        pushCameraParameters(*state, m_mixer, m_project, parser());
        return state;
    }
    if (std::strcmp(name, "Transformer") == 0)
        return std::make_unique<TransformerState>(m_project, m_mixer, m_mixer, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_mixer, parser());
    // This call has to throw: nothing is returned after it, and the function would otherwise end
    // without a value.
    throwUnexpectedName(name, stateName());
}

void VisualMixerState::endElement(char const* /*name*/) {}

// The owner is passed as a plain pointer and not kept alive by this state, so the mixer state must
// outlive it. That holds while the parser's stack keeps the outer element's state below this one.
VisualMixerState::Attributes::Attributes(VisualMixerState* owner)
    : AttributesState(owner->parser()), m_owner(owner) {}

// Checks the element name, then leaves the choice by attribute name to startAttribute, which
// therefore ignores its own name argument.
std::unique_ptr<ParserState> VisualMixerState::Attributes::startElement(char const* name,
                                                                        char const** attributes) {
    if (std::strcmp(name, "Attribute") != 0)
        throwUnexpectedName(name, AttributesState::stateName());
    return startAttribute(name, attributes);
}

void VisualMixerState::Attributes::endElement(char const* /*name*/) {}

// The element carries a pair: its "name" picks the setter and its "value" is what the setter
// reads. For example, name "width" with value "1920" ends in setCanvasSide on the mixer's width
// attribute with the text "1920". A new canvas attribute needs a branch here, or documents that
// hold it are refused.
std::unique_ptr<ParserState> VisualMixerState::Attributes::startAttribute(char const* /*name*/,
                                                                          char const** attributes) {
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    if (attributeName == "width")
        setWidth(map);
    else if (attributeName == "height")
        setHeight(map);
    else
        throwUnexpectedAttribute(attributeName);
    // The value was applied above, so nothing below the element is read.
    return std::make_unique<NullState>(parser());
}

// Width and height go through setCanvasSide, which is also given the side's name, while the audio
// values below use the plain setAttribute.
void VisualMixerState::Attributes::setWidth(AttributeMap& map) {
    setCanvasSide(m_owner->m_mixer->attributeWidth(), "width", map["value"], m_owner->m_project);
}

void VisualMixerState::Attributes::setHeight(AttributeMap& map) {
    setCanvasSide(m_owner->m_mixer->attributeHeight(), "height", map["value"], m_owner->m_project);
}

// --- audio mixer -------------------------------------------------------------

AudioMixerState::AudioMixerState(std::shared_ptr<Project> project, std::shared_ptr<AudioMixer const> mixer,
                                 Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_mixer(std::move(mixer)) {}

// Takes a narrower set of children than the visual mixer: "Parameters" or "Transformer" under an
// audio mixer throws.
std::unique_ptr<ParserState> AudioMixerState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    if (std::strcmp(name, "Tracks") == 0)
        return std::make_unique<TracksState<AudioMixer>>(m_project, m_mixer, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_mixer, parser());
    throwUnexpectedName(name, stateName());
}

void AudioMixerState::endElement(char const* /*name*/) {}

// The same ownership rule as for the visual attributes: the audio mixer state must outlive this
// one.
AudioMixerState::Attributes::Attributes(AudioMixerState* owner)
    : AttributesState(owner->parser()), m_owner(owner) {}

// Works like the visual version with three names of its own, so "width" here is an unexpected
// attribute and throws.
std::unique_ptr<ParserState> AudioMixerState::Attributes::startAttribute(char const* /*name*/,
                                                                         char const** attributes) {
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    if (attributeName == "sampleRate")
        setSampleRate(map);
    else if (attributeName == "bitDepth")
        setBitDepth(map);
    else if (attributeName == "numChannels")
        setNumChannels(map);
    else
        throwUnexpectedAttribute(attributeName);
    return std::make_unique<NullState>(parser());
}

// The three audio setters differ only in the mixer attribute they hand over. The value is passed
// on as text together with the project.
void AudioMixerState::Attributes::setSampleRate(AttributeMap& map) {
    setAttribute(m_owner->m_mixer->attributeSampleRate(), map["value"], m_owner->m_project);
}

void AudioMixerState::Attributes::setBitDepth(AttributeMap& map) {
    setAttribute(m_owner->m_mixer->attributeBitDepth(), map["value"], m_owner->m_project);
}

void AudioMixerState::Attributes::setNumChannels(AttributeMap& map) {
    setAttribute(m_owner->m_mixer->attributeNumChannels(), map["value"], m_owner->m_project);
}

// --- generic mixer -----------------------------------------------------------

GenericMixerState::GenericMixerState(std::shared_ptr<Project> project, std::shared_ptr<Mixer const> mixer,
                                     Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_mixer(std::move(mixer)) {}

// A generic mixer has no canvas or audio format to read, so an "Attributes" child is refused here.
// It is the only one of the three that accepts "MetaData".
std::unique_ptr<ParserState> GenericMixerState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Tracks") == 0)
        return std::make_unique<TracksState<Mixer>>(m_project, m_mixer, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_mixer, parser());
    // The mixer itself is the target of the entries, so Mixer has to remain convertible to
    // SubProject. Note the argument order: here the mixer comes before the project.
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_mixer, m_project, parser());
    throwUnexpectedName(name, stateName());
}

void GenericMixerState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
