/*
 * Routes the children of a screen recording's video clip and restores the user's edits of its
 * recorded streams. Opening "Parameters" builds the handler chain; a handler that claims a stream
 * registers the parameter and returns an EditLayerState, whose "Keyframes" child creates an
 * EditLayerKeyframesState. That last state first brings the layer back to the recording and then
 * applies each "Keyframe" of the document. The layer is held as const throughout, and its
 * keyframes change only through commands run by the project, so new code here should do the same.
 */
#include "medialib/parser/states/ScreenVMFileState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/IdentAttributesState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/VMFileState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/DiffParameter.h"
#include "medialib/timeline/ScreenVMFile.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The "Keyframes" of an edit layer. The document holds the user's edits only, so the layer loses only
// its own edits first (the recording's keyframes stay), and a document keyframe at a time where the
// recording shows one replaces that keyframe. Every change is a keyframe command.
template <class T> class EditLayerKeyframesState : public ParserState {
public:
    using Layer = DiffParameter<T>;
    using KeyframeState = typename KeyframesState<Parameter<T>>::KeyframeState;

    // Clearing happens on construction, as soon as "Keyframes" opens and before a "Keyframe" is
    // read. An empty "Keyframes" therefore leaves the layer showing the recording alone, while a
    // parameter without that element keeps its edits.
    EditLayerKeyframesState(std::shared_ptr<Project> project, std::shared_ptr<Layer const> layer,
                            Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_layer(std::move(layer)) {
        // The times are copied out first, because the commands below change the very keyframes
        // that diffKeyFrames() lists. A null edit marks a recorded keyframe that was removed.
        std::vector<std::pair<RationalTime, bool>> entries;
        for (auto const& [time, edit] : m_layer->diffKeyFrames())
            entries.emplace_back(time, edit != nullptr);
        // Say the layer has edits at 0 and 5 and a removal at 2, and the recording has keyframes
        // at 0 and 2. The edit at 0 is removed and the recorded value added back, the recorded
        // value at 2 is added back, and the edit at 5 is just removed.
        for (auto const& [time, isEdit] : entries) {
            if (isEdit)
                m_project->execute(RemoveParameterKeyFrameCmd<Parameter<T>>::create(m_layer, time));
            // Adding the recorded value back lifts the removal and shows the recording again.
            if (m_layer->srcParam()->hasKeyFrameAtTime(time))
                add(time, m_layer->srcParam()->keyframeAtTime(time)->value(), RationalTime(0));
        }
    }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "Keyframe") != 0)
            throwUnexpectedName(name, "KeyframesState");
        // The attribute lists are those of the ordinary keyframe state, so an edit's "Keyframe" is
        // written like that of any other parameter.
        AttributeMap const map = genMap<KeyframeState>(attributes);
        // Time, value and lead-in are all read before the first command, so a read that throws
        // leaves the layer untouched by this element.
        auto const time = readValue<RationalTime>(map.at("time"));
        auto value = readValue<T>(map.at("value"));
        RationalTime leadIn(0);
        // "leadInLength" may be absent, and the lead-in then stays 0.
        if (auto const found = map.find("leadInLength"); found != map.end())
            leadIn = readValue<RationalTime>(found->second);
        // The keyframe in the way may come from the recording or from an earlier "Keyframe" with
        // the same time; of two with one time, the later stands.
        if (m_layer->hasKeyFrameAtTime(time))
            m_project->execute(RemoveParameterKeyFrameCmd<Parameter<T>>::create(m_layer, time));
        add(time, std::move(value), leadIn);
        // The keyframe is fetched back from the layer, so this must follow the add; the children
        // of the element then apply to the keyframe the layer really holds.
        return std::make_unique<KeyframeState>(m_project, m_layer->keyframeAtTime(time), parser());
    }
    void endElement(char const* /*name*/) override {}

private:
    // `m_layer` is a pointer to const, so the change is made by the command and not by a call on
    // the layer.
    void add(RationalTime time, T value, RationalTime leadIn) {
        m_project->execute(
            std::make_shared<AddParameterKeyFrameCmd<Parameter<T>>>(m_layer, time, std::move(value), leadIn));
    }

    std::shared_ptr<Project> m_project;
    std::shared_ptr<Layer const> m_layer;
};

// The parameter element of an edit layer: "Keyframes" only.
template <class T> class EditLayerState : public ParserState {
public:
    EditLayerState(std::shared_ptr<Project> project, std::shared_ptr<DiffParameter<T> const> layer,
                   Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_layer(std::move(layer)) {}

    std::unique_ptr<ParserState> startElement(char const* name, char const** /*attributes*/) override {
        if (std::strcmp(name, "Keyframes") != 0)
            throwUnexpectedName(name, "ParameterState");
        // Every "Keyframes" element gets a new state and with it a new clearing, so a second one
        // in the same parameter discards what the first one added.
        return std::make_unique<EditLayerKeyframesState<T>>(m_project, m_layer, parser());
    }
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<DiffParameter<T> const> m_layer;
};

// Claims the parameter element of one recorded stream by its name, whatever the element's kind.
template <class T> class EditLayerHandler : public parser::NamedParameterHandler<Parameter<T>> {
public:
    EditLayerHandler(std::string const& name, std::shared_ptr<Parameter<T> const> layer,
                     std::shared_ptr<Parametric const> owner, std::shared_ptr<Project> project,
                     Parser* parser)
        : parser::NamedParameterHandler<Parameter<T>>(name, std::move(layer), std::move(owner),
                                                      std::move(project), parser) {}

protected:
    // The parameter is registered under the element's attributes before its state is made, so that
    // later elements can refer to it. Members need "this->" here because the base class depends on
    // T and plain names would not be looked up in it.
    std::unique_ptr<ParserState> claim(ParserState::AttributeMap& attributes) override {
        parser::addParameterSymbolTableEntry<Parameter<T>>(attributes, this->m_parameter, this->m_parser);
        // The handler accepts the general Parameter<T>, but the states need the recorded source
        // beneath the edits, which only a DiffParameter has. A null parameter fails this cast as
        // well.
        auto layer = std::dynamic_pointer_cast<DiffParameter<T> const>(this->m_parameter);
        if (!layer)
            throw VtMediaLibException("the recorded stream " + this->m_name + " has no edit layer");
        return std::make_unique<EditLayerState<T>>(this->m_project, std::move(layer), this->m_parser);
    }
};

using InterpolatingDouble = parser::InterpolatingParamHandler<InterpolatingParam<double>>;

// The clip's own cursor parameters, then the seven streams in this order; each goes in front, so the
// last is asked first. Fetching a stream makes the clip's edit layer for it, which needs the recording.
std::unique_ptr<ParserState> videoParametersHandler(std::shared_ptr<Project> const& project,
                                                    std::shared_ptr<ScreenVMFile const> const& clip,
                                                    Parser* parser, char const** attributes) {
    // The chain starts with what genParametersState supplies, so those links are asked after all
    // that are pushed here.
    auto state = VisualMediaState::genParametersState("ScreenVMFile", project, clip, parser, attributes);
    std::shared_ptr<Parametric const> const owner = clip;
    // Null and a parameter of another class both end in the exception, which then stops the whole
    // "Parameters" element from opening.
    auto interpolating = [&](std::shared_ptr<Parameter<double> const> const& parameter) {
        auto own = std::dynamic_pointer_cast<InterpolatingParam<double> const>(parameter);
        if (!own)
            throw VtMediaLibException("a screen recording's cursor parameter does not interpolate");
        return own;
    };
    // Cursor scale and opacity are parameters of the clip itself with no recording beneath them,
    // so they take the ordinary interpolating handler and not an edit layer.
    state->pushFront(std::make_unique<InterpolatingDouble>("cursorScale", interpolating(clip->cursorScale()),
                                                           owner, project, parser));
    state->pushFront(std::make_unique<InterpolatingDouble>(
        "cursorOpacity", interpolating(clip->cursorOpacity()), owner, project, parser));
    // All seven streams are fetched here, even if the document names none of them. The type
    // argument has to be the value type of the stream, as keyframe values are read from text as
    // that type.
    state->pushFront(std::make_unique<EditLayerHandler<Rect<float>>>("caretLocation", clip->caretLocation(),
                                                                     owner, project, parser));
    state->pushFront(std::make_unique<EditLayerHandler<Point>>("cursorLocation", clip->cursorLocation(),
                                                               owner, project, parser));
    state->pushFront(std::make_unique<EditLayerHandler<Rect<float>>>(
        "topmostWindowCoordinates", clip->topmostWindowCoordinates(), owner, project, parser));
    state->pushFront(std::make_unique<EditLayerHandler<int>>("cursorAction", clip->cursorAction(), owner,
                                                             project, parser));
    state->pushFront(std::make_unique<EditLayerHandler<int>>("keyboardAction", clip->keyboardAction(), owner,
                                                             project, parser));
    state->pushFront(std::make_unique<EditLayerHandler<Rect<float>>>(
        "recordingRegion", clip->recordingRegion(), owner, project, parser));
    // This is the recorded stream, distinct from the clip's own "cursorOpacity" above; handlers go
    // by the full name, so the two do not clash.
    state->pushFront(std::make_unique<EditLayerHandler<double>>(
        "recordedCursorOpacity", clip->recordedCursorOpacity(), owner, project, parser));
    return state;
}

std::unique_ptr<ParserState> videoAttributesHandler(std::shared_ptr<Project> const& project,
                                                    std::shared_ptr<ScreenVMFile const> const& clip,
                                                    Parser* parser, char const** /*attributes*/) {
    // The element's own attributes are not looked at; what it holds is read into the clip's ident
    // attribute.
    return std::make_unique<IdentAttributesState>(parser, clip->identAttribute(), project);
}

// Unlike "Attributes", this element has its attributes passed on. The wrapper gives the call the
// argument list that bindFactory is used with for this clip type.
std::unique_ptr<ParserState> metaDataHandler(std::shared_ptr<Project> const& project,
                                             std::shared_ptr<ScreenVMFile const> const& clip, Parser* parser,
                                             char const** attributes) {
    return VMFileState::startScreenMetaData(project, clip, parser, attributes);
}

} // namespace

// `project` and `clip` are copied to the base because the body still uses them. Nothing is fetched
// from the clip here: the streams are asked for only when "Parameters" opens, so this state can be
// built without touching the recording.
ScreenVMFileState::ScreenVMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenVMFile> clip,
                                     Parser* parser)
    : VisualMediaState(project, clip, parser) {
    std::shared_ptr<ScreenVMFile const> const seen = clip;
    pushFront(std::make_unique<ElementChain>("Parameters",
                                             bindFactory(videoParametersHandler, project, seen, parser)));
    pushFront(std::make_unique<ElementChain>("Attributes",
                                             bindFactory(videoAttributesHandler, project, seen, parser)));
    pushFront(std::make_unique<ElementChain>("ScreenMetaData",
                                             bindFactory(metaDataHandler, project, seen, parser)));
    // The extra data needs the clip as non-const, which the bound handlers do not have. The lambda
    // shares ownership of the clip but holds the parser by plain pointer, so the parser must
    // outlive the state.
    pushFront(std::make_unique<ElementChain>(
        "ExtraData", [clip, parser](char const** /*attributes*/) -> std::unique_ptr<ParserState> {
            return std::make_unique<ExtraDataCallerState>(parser, "ScreenVMFile", clip);
        }));
}

} // namespace VtMediaLib
