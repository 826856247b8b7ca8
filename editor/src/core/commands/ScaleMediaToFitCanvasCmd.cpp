/*
 * Asks the media sizer for the clip's size and parameters, works out the scale that fits, and
 * writes it as keyframes at the parameters' start through recorded steps. A camera overlay is then
 * scaled down further and moved off its place. The outcome goes into the clip's metadata and into
 * the size that the caller can read after execution.
 */
#include "editor/core/commands/ScaleMediaToFitCanvasCmd.h"

#include "editor/core/dispatchers/MediaSizer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"

#include <locale>
#include <sstream>
#include <string>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Never enlarged.
constexpr double kLargestScale = 1.0;
// A camera overlay is a quarter of its fitted size, placed inside 80% of the fit size.
constexpr double kOverlayScale = 0.25;
constexpr double kOverlayArea = 0.8;

// As a default output stream writes a double (six significant digits), whatever the user's locale.
std::string metaDataText(double value) {
    std::ostringstream out;
    // With a locale that uses a decimal comma, 0.5 would otherwise be written as "0,5".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

ScaleMediaToFitCanvasCmd::ScaleMediaToFitCanvasCmd(std::shared_ptr<Media const> media, Size fitSize,
                                                   bool first)
    : EditorMultiCommand("ScaleMediaToFitCanvasCmd"), m_media(std::move(media)), m_fitSize(fitSize),
      m_first(first) {}

std::shared_ptr<ScaleMediaToFitCanvasCmd> ScaleMediaToFitCanvasCmd::create(std::shared_ptr<Media const> media,
                                                                           Size fitSize, bool first) {
    return std::make_shared<ScaleMediaToFitCanvasCmd>(std::move(media), fitSize, first);
}

ScaleMediaToFitCanvasCmd* ScaleMediaToFitCanvasCmd::clone() const {
    return new ScaleMediaToFitCanvasCmd(*this);
}

void ScaleMediaToFitCanvasCmd::executeCommands(CommandHandler const*) {
    MediaSizer sizer;
    m_media->receiveDispatcher(&sizer);
    // A clip without a size gets no keyframes and no metadata, and the scaled size keeps its
    // initial value.
    if (!sizer.hasSize)
        return;
    // Every visual clip keeps metadata.
    auto const& metaData = dynamic_cast<SubProject const&>(*m_media);
    double const width = sizer.width;
    double const height = sizer.height;
    double const fitWidth = m_fitSize.width();
    double const fitHeight = m_fitSize.height();

    // The keyframe at the parameter's start, named in the clip's time.
    auto setAtStart = [this](std::shared_ptr<InterpolatingParam<double> const> const& parameter,
                             double value) {
        SafeRational const start = m_media->fromParameterTime(parameter, RationalTime(0));
        execute(ChangeParameterKeyFrameCmd<InterpolatingParam<double>>::create(ParametricHolder(m_media),
                                                                               parameter, start, value));
    };
    // Both axes get the same value, which keeps the aspect ratio.
    auto setScale = [&](double value) {
        setAtStart(sizer.scaleAt(0), value);
        setAtStart(sizer.scaleAt(1), value);
    };

    // The tighter side decides. A 1920x1080 clip in a 1280x1280 size would be 720 high at full
    // width, which fits, so the width gives the scale: 1280 / 1920, about 0.667.
    double const heightAtFitWidth = fitWidth * (height / width);
    double const fit = fitHeight < heightAtFitWidth ? fitHeight / height : fitWidth / width;
    double scale = kLargestScale;
    // A clip smaller than the fit size keeps the keyframes it has, and 1 is recorded as its scale.
    if (fit <= kLargestScale) {
        scale = fit;
        setScale(scale);
    }
    if (sizer.isRecordingCamera && !m_first) {
        // Applied on top of the scale found above; the second setScale addresses the same start
        // keyframes, so its value is the one that stays.
        scale *= kOverlayScale;
        setScale(scale);
        // Each offset is half the room left in the reduced area, positive for x and negative for
        // y. A 1280x720 camera in a 1920x1080 size has scale 0.25 and becomes 320x180, so x is
        // (1536 - 320) / 2 = 608 and y is (180 - 864) / 2 = -342.
        double const x = (fitWidth * kOverlayArea - width * scale) * 0.5;
        double const y = (height * scale - fitHeight * kOverlayArea) * 0.5;
        setAtStart(sizer.translationAt(0), x);
        setAtStart(sizer.translationAt(1), y);
        metaData.addMetaData<std::string>("default-translation0", metaDataText(x));
        metaData.addMetaData<std::string>("default-translation1", metaDataText(y));
    }
    // Written for every clip with a size, even when no keyframe was changed; the translations are
    // written for overlays only.
    metaData.addMetaData<std::string>("default-scale", metaDataText(scale));
    m_scaledSize = Size(width * scale, height * scale);
}

} // namespace VtEditor
