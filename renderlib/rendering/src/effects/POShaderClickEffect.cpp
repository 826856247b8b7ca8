/*
 * Finds the recorded clicks around a render time and draws one animation per visible click over
 * the input picture. drawClicks copies the input to the target, collects candidate clicks from a
 * wide window, drops those outside their own span, and hands progress and cursor position to a
 * callback that supplies the shader. Clicks are in ticks of the recording's time, so the provider
 * maps the render time before the two are compared. The button choice filters the clicks while
 * they are collected.
 */
#include "rendering/effects/POShaderClickEffect.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "rendering/core/CursorActionUtil.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/cursor/CursorUtil.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ScopedShader.h"
#include "vtlog/Log.h"

#include <cmath>

namespace VtRenderLib {

namespace {

constexpr unsigned kTriggerOption = 1;
// Click animation lengths are seconds at this fixed rate, whatever the project's edit rate.
constexpr double kTicksPerSecond = 30.0;

using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

long long metadataTime(VtMediaLib::ScreenMetaDataProvider const* provider, long long renderTime) {
    if (!provider)
        return renderTime;
    return toVtTime(provider->effectiveParametricTime(SafeRational(renderTime, 1)));
}

double readDouble(std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                  std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, long long time,
                  char const* name) {
    return VisualEffectUtil::valueForGenericEffectParameterName<double>(clip, effect, time, name);
}

} // namespace

void POShaderClickEffect::setTriggerOnSecondaryClick(bool secondary) {
    setOption(kTriggerOption, secondary ? 1.0 : 0.0);
}

bool POShaderClickEffect::triggerOnSecondaryClick() const {
    // The largest double counts as not secondary, just like zero, so both select the primary
    // button.
    double const value = getOption(kTriggerOption);
    return value != std::numeric_limits<double>::max() && value != 0.0;
}

bool POShaderClickEffect::matches(int action) const {
    bool const secondary = triggerOnSecondaryClick();
    return (VtMediaLib::CursorActionUtil::cursorActionIsPrimaryClick(action) && !secondary) ||
           (VtMediaLib::CursorActionUtil::cursorActionIsSecondaryClick(action) && secondary);
}

std::list<long long> POShaderClickEffect::getCursorActionParametricKeyFrameTimes(
    VtMediaLib::Parametric const& clip, VtMediaLib::ScreenMetaDataProvider const& provider,
    VtMediaLib::Range<SafeRational> const& range) const {
    std::list<long long> clicks;
    auto const action = provider.cursorAction();
    SafeRational const end = range.start() + range.duration();
    // The walk below looks only before the end, so a click exactly on it is looked up here. It is
    // the latest, and earlier ones are pushed in front of it, which keeps the list ascending.
    if (clip.parameterHasKeyFrameAtTime(action, end) && matches(clip.parameterValueAtTime(action, end)))
        clicks.push_back(toVtTime(end));
    VtMediaLib::RationalTime const startP = clip.toParameterTime(action, range.start());
    VtMediaLib::RationalTime const endP = clip.toParameterTime(action, end);
    // Keyframes are compared in the action parameter's own time and turned back to clip time when
    // stored. A keyframe exactly on the start still counts.
    for (auto k = action->previousKeyFrameBeforeTime(endP); k && k->time() >= startP;
         k = action->previousKeyFrameBeforeTime(k->time())) {
        if (matches(k->value()))
            clicks.push_front(toVtTime(clip.fromParameterTime(action, k->time())));
    }
    return clicks;
}

std::list<long long> POShaderClickEffect::getClickEffectKeyFrameTimesFromSeconds(
    VtMediaLib::Parametric const& clip, VtMediaLib::ScreenMetaDataProvider const& provider,
    long long renderTime, VtMediaLib::GenericEffect const& effect) const {
    // How a duration is split around its click can vary, so the longest one is searched on both
    // sides: a maximum of 2 seconds gives 60 ticks before the mapped render time and a span of
    // 120. shouldRenderClickEffect later narrows this choice.
    double const maxDuration = getMaxValueForEffectParameter(effect.name(), "clickDuration");
    SafeRational const m = provider.effectiveParametricTime(SafeRational(renderTime, 1));
    auto const half = static_cast<long long>(maxDuration * kTicksPerSecond);
    auto const span = static_cast<long long>(maxDuration * 2 * kTicksPerSecond);
    return getCursorActionParametricKeyFrameTimes(
        clip, provider, VtMediaLib::Range<SafeRational>(m - SafeRational(half, 1), SafeRational(span, 1)));
}

// Splits the duration around the click by postClickPercent, with both ends visible. For 2 seconds
// and 25 percent, the 60 ticks become 45 before and 15 after, so a click at tick 100 shows from 55
// to 115.
bool POShaderClickEffect::shouldRenderClickEffect(
    long long clickTime, long long renderTime, std::shared_ptr<VtMediaLib::Parametric const> const& clip,
    VtMediaLib::ScreenMetaDataProvider const* provider,
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect) {
    double const t = static_cast<double>(metadataTime(provider, renderTime));
    double const duration = readDouble(clip, effect, clickTime, "clickDuration");
    double const post = readDouble(clip, effect, clickTime, "postClickPercent");
    double const whole = kTicksPerSecond * duration;
    double const after = post * whole / 100.0;
    double const before = whole - after;
    double const c = static_cast<double>(clickTime);
    return c - before <= t && t <= c + after;
}

// Scales each side of the click by its own length, so the click is at 0 however uneven the split.
// With 45 ticks before and 15 after a click at 100, tick 70 gives -30/45, about -0.67, and tick
// 110 gives 10/15, about 0.67.
double POShaderClickEffect::calculateClickProgress(double durationSeconds, double postClickPercent,
                                                   VtMediaLib::ScreenMetaDataProvider const* provider,
                                                   long long renderTime, long long clickTime) {
    double const t = static_cast<double>(metadataTime(provider, renderTime));
    double const whole = kTicksPerSecond * durationSeconds;
    double const after = postClickPercent * whole / 100.0;
    double const before = whole - after;
    double const c = static_cast<double>(clickTime);
    if (t < c - before)
        return -1.0;
    if (t >= c) {
        if (t > c + after)
            return 1.0;
        // With no time after the click, only t equal to c gets here, and 0 avoids dividing zero by
        // zero.
        return after == 0.0 ? 0.0 : (t - c) / after;
    }
    return before == 0.0 ? 0.0 : -(c - t) / before;
}

// The result is not clamped: for start 10 and duration 20, time 15 gives 0.25 and time 40 gives
// 1.5. An empty range gives -1 before its start and 1 from the start on.
double POShaderClickEffect::progressInRange(long long time, VtMediaLib::Range<long long> const& range) {
    if (range.duration() != 0)
        return static_cast<double>(time - range.start()) / static_cast<double>(range.duration());
    return time < range.start() ? -1.0 : 1.0;
}

VtMediaLib::Color
POShaderClickEffect::colorAtTime(long long time, std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                 std::shared_ptr<VtMediaLib::GenericEffect const> const& effect) {
    return colorWithParameterNames(effect, clip, time, "color-red", "color-green", "color-blue",
                                   "color-alpha");
}

unsigned int POShaderClickEffect::drawClicks(
    char const* className, unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    ShaderSetup const& setup) {
    // Without recorded data there are no clicks to find, so the caller gets its own texture back
    // and fbo stays untouched.
    if (!provider) {
        VtLog::warn("In ", className, "::applyEffect screenMetaDataProvider is NULL!");
        return inputTexture;
    }
    std::list<long long> const clicks =
        getClickEffectKeyFrameTimesFromSeconds(*parametric, *provider, time, *effect);
    double const w = fbo->width();
    double const h = fbo->height();
    ScopedMultiTextureFBOBinder binder(fbo);
    {
        ScopedBindTexture input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
        // A copy, not a blend: the target may still hold an earlier picture.
        ScopedDisableRestore noBlending(GL_BLEND);
        OpenGLUtil::renderQuadAtLLZero(w, h);
    }
    TextureEffectParams const noParams;
    TextureEffectParams const& effectParams = params ? *params : noParams;
    for (long long const c : clicks) {
        if (!shouldRenderClickEffect(c, time, parametric, provider.get(), effect))
            continue;
        double const duration = readDouble(parametric, effect, time, "clickDuration");
        double const post = readDouble(parametric, effect, time, "postClickPercent");
        // The position is taken at the click's time c, not at the render time, so the animation
        // does not follow the pointer as it moves on.
        Click const click{
            calculateClickProgress(duration, post, provider.get(), time, c),
            CursorUtil::calcCursorVideoLocation(*parametric, *provider, effectParams, SafeRational(c, 1)),
            effectParams.coordinates().textureIsFlipped()};
        // The set-up comes before the swap: a null shader skips the click and leaves the picture
        // drawn so far in the destination. The swap then makes that picture the source of the next
        // pass.
        Shader* const shader = setup(click);
        if (!shader)
            continue;
        ScopedShader bound(shader);
        fbo->swapTextures(nullptr);
        OpenGLUtil::renderQuadAtLLZero(w, h);
    }
    return fbo->destTextureID();
}

} // namespace VtRenderLib
