#include "SampleRecordingProject.h"

#include "actionlib/ActionBin.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/commands/AutoframeActionCmds.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "autoframe/AutoframeWorker.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/project/EditorDocPrefs.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace VtSample {

namespace {

namespace fs = std::filesystem;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;

constexpr long long kTicksPerSecond = 30;
// The zoom's moves in and out, and how long it holds the clicked place (the callout and caption show then).
constexpr long long kZoomMoveTicks = 15;
constexpr long long kZoomHoldTicks = 60;
// The bubble's centre lies this far to the left of and above the clicked place, its tail reaching it.
constexpr double kCalloutReachX = 330;
constexpr double kCalloutReachY = 200;
char const* const kCalloutText = "Click to change the colour";
char const* const kCaptionText = "One click, and the window changes";

// The loaders the editor installs at start-up: recording bundles as sources, their side files from
// the disk.
void installRecordingLoaders() {
    static VtMediaLib::LumrecStatsLoader bundles;
    static bool const registered = (VtMediaLib::MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    static auto* const sideFiles = new ScreenMetaDataLoader_NS::MacScreenMetaDataLoader();
    VtMediaLib::ScreenMetaData::setLazyLoader(sideFiles);
}

std::shared_ptr<VtMediaLib::ScreenVMFile const>
screenOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    std::shared_ptr<VtMediaLib::ScreenVMFile const> screen;
    if (auto const joined = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
        joined->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                    std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            screen = std::dynamic_pointer_cast<VtMediaLib::ScreenVMFile const>(visual);
        });
    return screen;
}

struct Click {
    long long tick = -1;
    VtMediaLib::Point at;
};

// Where the recorded pointer is at the tick, in recorded pixels.
VtMediaLib::Point pointerAt(VtMediaLib::ScreenVMFile const& screen, long long tick) {
    auto const places = screen.cursorLocation();
    return places->valueAtTime(screen.toParameterTime(places, VtMediaLib::SafeRational(tick)));
}

// The first press of the recorded cursor and where the pointer was then.
Click firstClick(VtMediaLib::ScreenVMFile const& screen) {
    auto const actions = screen.cursorAction();
    auto const times = actions->keyframeTimes();
    for (VtMediaLib::RationalTime const& time : *times) {
        // The left button's press; its release may come in the same record when both fell between
        // two of the recorder's polls.
        if ((actions->keyframeAtTime(time)->value() & 1) == 0)
            continue;
        long long const tick = VtMediaLib::RationalUtil::toVtTime(screen.fromParameterTime(actions, time));
        return {tick, pointerAt(screen, tick)};
    }
    return {};
}

// A white speech bubble holding the text, its tail reaching (tailX, tailY) from its centre.
std::shared_ptr<VtMediaLib::Callout>
speechBubble(std::shared_ptr<VtMediaLib::ThreadSafe const> const& project, long long ticks, double tailX,
             double tailY) {
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(project);
    std::shared_ptr<VtMediaLib::Callout> const callout(
        VtMediaLib::Callout::create(VtMediaLib::Range<long long>(0, ticks), lock));
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "callout-speechbubble", nullptr));
    VectorNode* const object = VectorNode::create(lock, "speech-bubble-object", root.get());
    auto number = [&](VectorNode* node, char const* name, double value) {
        node->addValue<double>(lock, name, value);
    };
    auto text = [&](VectorNode* node, char const* name, std::string const& value) {
        node->addValue<std::string>(lock, name, value);
    };
    number(object, "fill-red", 1);
    number(object, "fill-green", 1);
    number(object, "fill-blue", 1);
    number(object, "fill-opacity", 1);
    number(object, "stroke-red", 0.1);
    number(object, "stroke-green", 0.1);
    number(object, "stroke-blue", 0.1);
    number(object, "stroke-opacity", 1);
    number(object, "stroke-width", 4);
    text(object, "stroke-style", "solid");
    text(object, "fill-style", "solid");
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    number(ellipse, "center-x", 0);
    number(ellipse, "center-y", 0);
    number(ellipse, "radius-x", 210);
    number(ellipse, "radius-y", 80);
    number(ellipse, "textrect-ratio", 0.8);
    VectorNode* const box = VectorNode::create(lock, "rtf-textbox", ellipse);
    // Rich text sizes fonts in half points: 20 points, in black.
    text(box, "text",
         std::string(
             "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl\\f0\\fnil Helvetica;}{\\colortbl;\\red0\\green0"
             "\\blue0;}\\f0\\fs40\\cf1 ") +
             kCalloutText + "}");
    text(box, "vertical-alignment", "top");
    refcount_ptr<VectorNode> const tail(VectorNode::create(lock, "point", "tail"));
    number(tail.get(), "point-x", tailX);
    number(tail.get(), "point-y", tailY);
    object->addChild(tail);
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    return callout;
}

std::shared_ptr<VtMediaLib::Track const> newTrack(ZuMediaLib::ZuProject& project,
                                                  std::shared_ptr<VtMediaLib::Mixer const> const& mixer) {
    auto const track = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
    project.execute(track);
    return track->createdTrack();
}

void setVisual(ZuMediaLib::ZuProject& project, std::shared_ptr<VtMediaLib::Callout const> const& clip,
               char const* name, double value) {
    auto const change = ZuMediaLib::ZuMultiChangeParameterCmd::create(project.actionBin(), name,
                                                                      clip->trackRange().start(), value);
    change->addParametric(clip);
    project.zuExecute(change);
}

// The package's recording: the bundle copied whole, as the editor keeps a recording it imports.
fs::path copyBundle(fs::path const& package, fs::path const& bundle) {
    fs::path const copy = package / "recordings" / bundle.filename();
    fs::create_directories(copy.parent_path());
    fs::copy(bundle, copy, fs::copy_options::recursive);
    return copy;
}

std::shared_ptr<VtMediaLib::Media const> addJoined(ZuMediaLib::ZuProject& project,
                                                   std::shared_ptr<VtMediaLib::Mixer const> const& mixer,
                                                   std::string const& file, long long at, int width,
                                                   int height) {
    auto const load = VtMediaLib::LoadSourceCmd::create(file);
    project.execute(load);
    if (!load->source())
        throw std::runtime_error("the sample's media did not load: " + file);
    auto const add = VtEditor::AddUnifiedMediasFromSourceCmd::create(load->source(), at, mixer, 0, 150,
                                                                     VtEditor::Size(width, height));
    project.execute(add);
    for (auto const& clip : add->addedMedia())
        if (std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
            return clip;
    throw std::runtime_error("the sample's media gave no clip with picture and sound: " + file);
}

} // namespace

RecordingSample writeRecordingPackage(fs::path const& package, fs::path const& bundle, fs::path const& movie,
                                      std::string const& mediaFolderName, int width, int height) {
    using namespace VtMediaLib;
    installRecordingLoaders();
    fs::path const media = package / "media" / mediaFolderName;
    fs::create_directories(media);
    fs::copy_file(movie, media / movie.filename());
    fs::path const recording = copyBundle(package, bundle);

    auto const base = InternalProject::create(ProjectEditRate::EditRate(kTicksPerSecond, 1));
    base->execute(NewVisualMixerCmd::create(float(width), float(height)));
    auto const zu = ZuMediaLib::InternalZuProject::create(base);
    auto const mixer = NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName());
    zu->execute(mixer);
    newTrack(*zu, mixer->createdMixer());

    RecordingSample sample;
    auto const joined = addJoined(*zu, mixer->createdMixer(), recording.string(), 0, width, height);
    sample.recordingTicks = joined->trackRange().duration();
    auto const screen = screenOf(joined);
    if (!screen)
        throw std::runtime_error("the recording holds no screen movie: " + bundle.string());
    Click const click = firstClick(*screen);
    if (click.tick < 0)
        throw std::runtime_error("the recording holds no click: " + bundle.string());
    sample.clickTick = click.tick;
    sample.clickX = click.at.x();
    sample.clickY = click.at.y();

    // The recorded cursor is drawn; rings show each left click on it.
    auto const rings = std::make_shared<GenericEffect>(EffectDef::leftClickRingsEffectName,
                                                       std::weak_ptr<ThreadSafe const>(zu));
    rings->setParameterRange(Range<RationalTime>(0, sample.recordingTicks));
    zu->execute(AddEffectCmd::create(std::dynamic_pointer_cast<Effectable const>(joined), rings));

    // One zoom onto the clicked place, the engine choosing the view from the recording's cursor and
    // windows as Add Zoom and Pan does at the playhead, reached as the click happens; and back out to
    // the whole recording a little over two seconds later.
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(joined);
    long long const zoomAt = std::max<long long>(0, click.tick - kZoomMoveTicks);
    zu->zuExecute(ZuMediaLib::AutoframeAddActionAtTimeCmd::create(
        visual, std::make_shared<AutoframeNS::AutoframeWorker>(), SafeRational(zoomAt),
        SafeRational(kZoomMoveTicks), zu->actionBin(), width, height));
    long long const zoomedOut =
        std::min(click.tick + kZoomHoldTicks + kZoomMoveTicks, sample.recordingTicks - 1);
    auto whole = std::make_unique<std::vector<AutoframeNS::AF_TIME_RECT>>(
        1, AutoframeNS::AF_TIME_RECT{zoomedOut, AutoframeNS::Rectangle{0, width, 0, height}});
    zu->zuExecute(ZuMediaLib::AutoframeAddActionsWithKeyFramesCmd::create(
        visual, std::move(whole), kZoomMoveTicks, zu->actionBin(), width, height));
    auto const zooms = zu->actionBin()->mediasActions(joined);
    if (!zooms || zooms->size() != 2u)
        throw std::runtime_error("the zoom onto the click could not be planned");
    sample.zoomInTick = zoomAt;
    sample.zoomOutTick = zoomedOut;

    // The callout while the zoom holds, its tail on the clicked place where the zoom shows it. The
    // canvas has its origin in the middle and y upwards; the recording and the drawing count y down.
    long long const held = click.tick + 5;
    double const scale = visual->scale()->at(0)->valueAtTime(RationalTime(held));
    double const clickX =
        visual->translation()->at(0)->valueAtTime(RationalTime(held)) + scale * (click.at.x() - width / 2.0);
    double const clickUp =
        visual->translation()->at(1)->valueAtTime(RationalTime(held)) + scale * (height / 2.0 - click.at.y());
    auto const callout = speechBubble(zu, kZoomHoldTicks, kCalloutReachX, kCalloutReachY);
    zu->execute(AddMediaCmd::create(newTrack(*zu, mixer->createdMixer()), callout, click.tick));
    sample.calloutStartTick = callout->trackRange().start();
    sample.calloutEndTick = callout->trackRange().end();
    setVisual(*zu, callout, "translation0", clickX - kCalloutReachX);
    setVisual(*zu, callout, "translation1", clickUp + kCalloutReachY);

    // The caption under the picture over the same stretch.
    auto const caption = std::make_shared<Caption>(kCaptionText, CaptionData::Lower, kZoomHoldTicks,
                                                   std::weak_ptr<ThreadSafe const>(zu), true);
    zu->execute(AddMediaCmd::create(newTrack(*zu, mixer->createdMixer()), caption, click.tick));

    // The colour bars after the recording, with their sound.
    addJoined(*zu, mixer->createdMixer(), (media / movie.filename()).string(), sample.recordingTicks, width,
              height);

    {
        std::ofstream document(package / "project.xml", std::ios::trunc);
        XMLOptions options(document);
        options.setRelativePath(package.string());
        zu->toXML(options, 0, std::string());
        if (!document.flush())
            throw std::runtime_error("the sample package's document could not be written: " +
                                     package.string());
    }
    // It opens where the zoom has reached the click, the callout and the caption showing.
    sample.playheadTick = click.tick + 20;
    VtMediaLib::Point const pointer = pointerAt(*screen, sample.playheadTick);
    sample.playheadX = pointer.x();
    sample.playheadY = pointer.y();
    VtEditor::EditorDocPrefs prefs;
    prefs.setDocPrefObject(std::to_string(sample.playheadTick), VtEditor::EditorDocPrefs::playheadTimeKey);
    if (!prefs.writeDocPrefsToPath(package.string()))
        throw std::runtime_error("the sample package's view could not be written: " + package.string());
    return sample;
}

} // namespace VtSample
