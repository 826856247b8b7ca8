/*
 * Turns a callout's vector drawing into a texture and draws that texture as a quad. A render first
 * splits the clip's scale into a part used while rasterising and a part left to OpenGL, then
 * compares size, flags and remembered values to decide whether the old pixels still serve. Only
 * after that are the effects applied and the quad drawn, both being told whether the pixels are
 * new. Setters and observers do not draw; they raise m_dirty, and the next update picks it up. The
 * selection state is shared with the editor under m_lock, while the public class mostly forwards
 * to its implementation object.
 */
#include "rendering/callouts/POCallout.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/callouts/VectorNodeRenderer.h"
#include "rendering/callouts/VectorNodeTemporalParameterObserver.h"
#include "rendering/core/CGUtil.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/platform/CGVectorNodeDrawTool.h"
#include "rendering/shaders/SharedCGLData.h"
#include "vtlog/Log.h"

#include <cmath>
#include <mutex>
#include <new>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::Callout;
using VtMediaLib::RationalTime;
using VtMediaLib::Rect;
using VtMediaLib::SafeRational;
namespace VectorNodeUtil = VtMediaLib::VectorNodeUtil;
using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

namespace {

// Text turns over between these angles (0.505 pi and 1.485 pi, both excluded).
double const kUpsideDownFrom = 1.5865042900628454;
double const kUpsideDownTo = 4.665265090580842;

// Brings the angle, in radians, into one turn and tests it against the two limits. An angle of 3
// pi becomes pi and counts as upside down; -pi/2 becomes 3 pi/2, about 4.712, which lies above the
// upper limit and does not.
bool isUpsideDown(double angle) {
    // The loops below could not end for an infinite angle, since subtracting a turn leaves it
    // infinite.
    if (!std::isfinite(angle))
        return false;
    double a = angle;
    while (a > 2 * M_PI)
        a -= 2 * M_PI;
    while (a < 0)
        a += 2 * M_PI;
    return kUpsideDownFrom < a && a < kUpsideDownTo;
}

// The size of the rasterised texture (even, so that the drawing centres on whole pixels) and the
// offset that centres the drawing in it.
struct TextureGeometry {
    int width = 0;
    int height = 0;
    double offX = 0;
    double offY = 0;
};

// Cuts the scaled size to whole pixels, then down to an even number, and spreads what was lost
// over both sides. With W 101.5 and scale 1 the width goes from 101 to 100 and offX is (100 -
// 101.5) / 2 = -0.75, so the drawing covers -0.75 to 100.75. A size below 2 pixels ends as 0,
// which drawContentIntoTexture handles separately.
TextureGeometry evenTextureSizeAndOffsets(double W, double H, double const* vectorScale) {
    double const wExact = std::fabs(vectorScale[0] * W);
    double const hExact = std::fabs(vectorScale[1] * H);
    TextureGeometry g;
    g.width = static_cast<int>(wExact);
    g.height = static_cast<int>(hExact);
    if (g.width % 2 != 0)
        --g.width;
    if (g.height % 2 != 0)
        --g.height;
    g.offX = (g.width - wExact) * 0.5;
    g.offY = (g.height - hExact) * 0.5;
    // A mirrored axis is drawn from the far edge backwards, so its centring offset changes sign
    // too: at scale -1 the example's drawing runs from 100 + 0.75 down to -0.75.
    if (vectorScale[0] < 0)
        g.offX = -g.offX;
    if (vectorScale[1] < 0)
        g.offY = -g.offY;
    return g;
}

} // namespace

// Holds the texture and all state that decides when to redraw it. It is also the object the text
// editor talks to, so the selection setters may run on another thread than the rendering.
class POCallout::POCalloutImpl : public POTextEditable {
public:
    // The later initialisers read m_callout and m_sharedData, not the parameters, which have been
    // moved from by then. This relies on those two members being declared before the others. The
    // attribute observer is attached last, once the members its notification touches exist.
    POCalloutImpl(std::shared_ptr<Callout const> callout, std::shared_ptr<SharedCGLData> sharedData,
                  std::shared_ptr<VisualTrackCachedData> const& trackData)
        : m_callout(std::move(callout)), m_sharedData(std::move(sharedData)),
          m_effectRenderer(std::make_shared<VisualEffectRenderer>(m_sharedData, m_callout, trackData)),
          m_attributeObserver(*this),
          m_exoQuadManager(std::make_unique<ExoQuadEffectManager>(m_sharedData, m_callout)) {
        m_drawingObserver = makeDrawingObserver();
        m_callout->vectorNode()->attach(&m_attributeObserver);
    }
    // The attribute would otherwise keep a pointer to an observer that is about to be destroyed
    // together with this object.
    ~POCalloutImpl() override { m_callout->vectorNode()->detach(&m_attributeObserver); }

    // A copy would share neither the attached observer's address nor its reference to the owner,
    // so copying is ruled out.
    POCalloutImpl(POCalloutImpl const&) = delete;
    POCalloutImpl& operator=(POCalloutImpl const&) = delete;

    // Only records the wish and marks the texture stale; the selection becomes visible or
    // disappears at the next update.
    void setDrawSelection(bool drawSelection) override {
        std::lock_guard<std::recursive_mutex> const lock(m_lock);
        m_drawSelection = drawSelection;
        m_dirty = true;
    }
    void setSelectedRange(TextRange range) override {
        std::lock_guard<std::recursive_mutex> const lock(m_lock);
        m_selectedRange = range;
        m_dirty = true;
    }

    std::shared_ptr<Callout const> const& callout() const { return m_callout; }

    // The callout now holds another drawing, so the parameter observer, which was built for the
    // former one, is replaced as well as the pixels being marked stale.
    void vectorNodeAttributeChanged() {
        m_dirty = true;
        m_drawingObserver = makeDrawingObserver();
    }

    // Works out the drawing's extent including its stroke, divides the clip's scale between
    // rasterising and OpenGL within the texture size limit, and lets updateSourceImage decide
    // about redrawing. Without a drawing it returns false and leaves both glScale and the present
    // texture as they were, so callers set glScale to 1 beforehand.
    bool calculateGLScaleAndUpdateImage(long long clipTime, double* glScale) {
        RationalTime const tp = parameterTime(clipTime);
        ConstNodePtr const vn = m_callout->vectorNode()->value();
        if (!vn)
            return false;
        double const sw = findStrokeWidth(vn, tp);
        double W = std::fabs(VectorNodeUtil::calcWidth(vn, tp) + sw);
        double H = std::fabs(VectorNodeUtil::calcHeight(vn, tp) + sw);
        // A drawing without shapes has no extent to rasterise.
        if (!std::isfinite(W) || !std::isfinite(H))
            W = H = 0;
        // The clip's scale at this time is loaded here with x, y and z; only the x and y parts are
        // split below.
        double scale[3] = {1, 1, 1};
        POVisualMediaUtil::loadEdgeModdedVector(scale, m_callout, clipTime, m_callout->scale());
        double vectorScale[2] = {1, 1};
        POVisualMediaUtil::calculateVectorAndOpenGLScales(W, H, scale, VtRenderLibLimits::renderTextureSize(),
                                                          glScale, vectorScale);
        return updateSourceImage(vn, sw, W, H, vectorScale, clipTime, tp);
    }

    // The order matters: the texture is brought up to date first, the effects then run on its
    // current pixels, and the quad is drawn from the texture name they return.
    void render(long long clipTime, ProjectRenderInfo const& info) {
        double glScale[2] = {1, 1};
        bool const updated = calculateGLScaleAndUpdateImage(clipTime, glScale);
        // There is no texture when the callout has had no drawing so far or when the first
        // rasterisation failed.
        if (!m_texture) {
            VtLog::debug("texture is NULL - not rendering");
            return;
        }
        TextureEffectParams p;
        p.setCoordinatesAsBox(static_cast<float>(m_texture->width()),
                              static_cast<float>(m_texture->height()));
        p.setMediaScaleX(glScale[0]);
        p.setMediaScaleY(glScale[1]);
        GLuint const name =
            m_effectRenderer->applyEffects(m_texture->textureID(), &p, updated, clipTime, nullptr);
        // The scale is read back from p and not from glScale, because applyEffects receives p by
        // pointer and can alter it; the transform has to match what the effects produced.
        double const scale[3] = {p.mediaScaleX(), p.mediaScaleY(), p.mediaScaleZ()};
        VtMediaLib::TransformMatrix const model =
            POVisualMediaUtil::openGLTransformWithScaleAtTime(m_callout, scale, clipTime);
        // The list fetched for renderQuad below must be told first that its source pixels are new.
        if (updated)
            m_exoQuadManager->effectSourceUpdated();
        POVisualMediaUtil::renderQuad(m_callout, clipTime, name, p, m_sharedData->shaders(), model, info,
                                      m_exoQuadManager->exoQuadEffectList());
    }

    // Switches the selection off for one update and hands out the member texture itself, not a
    // copy, so a later redraw changes the pixels the caller holds. The lock is kept throughout so
    // that the editor cannot switch the selection on again halfway.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) {
        std::lock_guard<std::recursive_mutex> const lock(m_lock);
        bool const wasDrawingSelection = m_drawSelection;
        m_drawSelection = false;
        // Pixels drawn earlier may contain the selection, so they have to be redrawn without it.
        // If no selection was being drawn the existing texture can be reused.
        if (wasDrawingSelection)
            m_dirty = true;
        // Puts the flag back on every way out, including an exception, and marks the texture stale
        // so that the next render shows the selection again. It is declared after the lock and is
        // therefore destroyed while the lock is still held.
        struct Restore {
            POCalloutImpl& impl;
            bool drawSelection;
            ~Restore() {
                if (drawSelection)
                    impl.m_dirty = true;
                impl.m_drawSelection = drawSelection;
            }
        } const restore{*this, wasDrawingSelection};
        double glScale[2] = {1, 1};
        calculateGLScaleAndUpdateImage(clipTime, glScale);
        return m_texture;
    }

private:
    // Tells the renderer that the callout shows another drawing.
    class AttributeObserver : public VtMediaLib::Observer {
    public:
        explicit AttributeObserver(POCalloutImpl& owner) : m_owner(owner) {}
        void observerUpdate() override { m_owner.vectorNodeAttributeChanged(); }

    private:
        POCalloutImpl& m_owner;
    };

    // Returns null for a callout without a drawing, so each use of m_drawingObserver tests it
    // first.
    std::unique_ptr<VectorNodeTemporalParameterObserver> makeDrawingObserver() const {
        ConstNodePtr const drawing = m_callout->vectorNode()->value();
        if (!drawing)
            return nullptr;
        return std::make_unique<VectorNodeTemporalParameterObserver>(drawing, m_callout);
    }

    // The opacity parameter serves as the reference for converting clip time; the resulting time
    // is then used for the drawing's parameters and the rotation as well.
    RationalTime parameterTime(long long clipTime) const {
        return m_callout->toParameterTime(m_callout->opacity(), SafeRational(clipTime));
    }

    double zRotation(RationalTime tp) const { return m_callout->rotation()->at(2)->valueAtTime(tp); }

    bool autorotate() const { return m_callout->autorotateText()->value(); }

    // Gives the stroke width plus a margin of 4, or 0 when the drawing has no such parameter: a
    // stroke of 2 gives 6, which widens the extent by 6 and shifts the drawing by 3.
    static double findStrokeWidth(ConstNodePtr const& vn, RationalTime tp) {
        auto const found = VectorNodeUtil::vectorNodeFindParameterPair<double>(vn, "stroke-width");
        return found.second ? found.second->valueAtTime(tp) + 4 : 0.0;
    }

    // Compares everything the pixels depend on with what was remembered from the previous call,
    // redraws if needed and reports whether it did. The remembered values are refreshed on each
    // call, even when nothing is drawn.
    bool updateSourceImage(ConstNodePtr const& vn, double sw, double W, double H, double const* vectorScale,
                           long long clipTime, RationalTime tp) {
        TextureGeometry const g = evenTextureSizeAndOffsets(W, H, vectorScale);
        bool const caret = CaretBlinkState::instance()->state();
        bool const currentAutorotate = autorotate();
        // A blinking caret counts only while the selection is drawn; otherwise each blink would
        // cost a redraw without any visible change.
        bool redraw = !m_texture || static_cast<unsigned>(g.width) != m_texture->width() ||
                      static_cast<unsigned>(g.height) != m_texture->height() ||
                      (caret != m_lastCaretState && drawSelection()) || m_dirty.load() ||
                      (m_drawingObserver && m_drawingObserver->parameterValueHasChanged(tp)) ||
                      currentAutorotate != m_lastAutorotate;
        m_lastAutorotate = currentAutorotate;
        bool const upsideDown = isUpsideDown(zRotation(tp));
        // Turning past the limits changes the pixels only when text is autorotated, as
        // drawContentIntoTexture ignores the angle otherwise. Switching autorotation itself has
        // already forced a redraw above.
        if (!redraw && m_lastAutorotate)
            redraw = upsideDown != m_lastUpsideDown;
        m_lastUpsideDown = upsideDown;
        // This must be called even when redraw is already true, because it also records the
        // current rotation.
        bool const rasterise = didGradientRotate(vn, redraw, tp);
        m_dirty = false;
        m_lastCaretState = caret;
        if (rasterise) {
            drawContentIntoTexture(vn, g, sw, vectorScale, tp);
            // Makes the values just drawn the ones that later times are compared with.
            if (m_drawingObserver)
                m_drawingObserver->resetState(tp);
        }
        return rasterise;
    }

    // Gives the final decision on rasterising. A forced redraw passes straight through; otherwise
    // only a drawing with a gradient fill whose z rotation differs from the last call needs one.
    // Going from 0 to 0.1 redraws a gradient but not another fill style.
    bool didGradientRotate(ConstNodePtr const& vn, bool force, RationalTime tp) {
        double const z = zRotation(tp);
        bool result = true;
        if (!force) {
            auto const fillStyle = VectorNodeUtil::vectorNodeFindParameterIn<std::string>(vn, "fill-style");
            std::string const style = fillStyle ? fillStyle->valueAtTime(tp) : "fill-style not found";
            result = style == "gradient" && z != m_lastGradientRotation;
        }
        m_lastGradientRotation = z;
        return result;
    }

    // Takes the lock again when reached through textureAtTime, which already holds it; this is why
    // the mutex is recursive.
    bool drawSelection() {
        std::lock_guard<std::recursive_mutex> const lock(m_lock);
        return m_drawSelection;
    }

    void drawContentIntoTexture(ConstNodePtr const& vn, TextureGeometry const& g, double sw,
                                double const* vectorScale, RationalTime tp) {
        // Nothing can be rasterised at size 0, so a single transparent pixel stands in and
        // m_texture still exists for the effects and the quad. Since its size of 1 never equals
        // the computed 0, each update arrives here, and the test below avoids uploading the pixel
        // again.
        if (g.width <= 0 || g.height <= 0) {
            if (!m_texture || m_texture->width() != 1 || m_texture->height() != 1) {
                unsigned char const transparent[4] = {0, 0, 0, 0};
                updateTextureData(1, 1, transparent);
            }
            return;
        }
        std::vector<unsigned char> buffer;
        try {
            // Four bytes per pixel, all zero, so areas the drawing does not touch stay
            // transparent. The sides are widened before multiplying to keep the product out of int
            // range limits.
            buffer.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 4, 0);
        } catch (std::bad_alloc const&) {
            VtLog::error("could not allocate memory for texture: width: ", g.width, " x height:", g.height,
                         " not updating texture");
            return;
        }
        {
            // The context draws straight into buffer. The enclosing block ends the renderer, the
            // tool and the context before the pixels are uploaded.
            std::unique_ptr<CGBitmapContext> context =
                CGUtil::createCGBitmapContext(buffer.data(), g.width, g.height);
            if (!context) {
                VtLog::error("could not create context for texture: width: ", g.width, " x height:", g.height,
                             " not updating texture");
                return;
            }
            TextSelRange selection = TextSelRange::none();
            {
                // The range is copied under the lock, so flag and range belong together while the
                // drawing itself runs on the copy.
                std::lock_guard<std::recursive_mutex> const lock(m_lock);
                if (m_drawSelection)
                    selection = TextSelRange{static_cast<long>(m_selectedRange.location),
                                             static_cast<long>(m_selectedRange.length)};
            }
            CGVectorNodeDrawTool tool(context.get(), &selection);
            std::unique_ptr<VectorNodeRenderer> renderer = VectorNodeRenderer::create(tool);
            // Text is flipped back when the drawing is mirrored, and autorotation toggles both
            // axes on top of that. A drawing mirrored in x and turned by pi ends with flipY alone;
            // one mirrored in both axes and turned by pi needs no text transform.
            bool flipX = vectorScale[0] < 0;
            bool flipY = vectorScale[1] < 0;
            if (autorotate() && isUpsideDown(zRotation(tp))) {
                flipX = !flipX;
                flipY = !flipY;
            }
            if (flipX && flipY)
                renderer->setTextTransform(&POCallout::invertTextXYTransform);
            else if (flipX)
                renderer->setTextTransform(&POCallout::invertTextXTransform);
            else if (flipY)
                renderer->setTextTransform(&POCallout::invertTextYTransform);
            // A negative scale draws towards smaller coordinates, so the origin first moves to the
            // far edge. The centring offset is in pixels and must come before the scaling; the
            // half stroke is in drawing units and must come after it.
            tool.translate(vectorScale[0] < 0 ? static_cast<float>(g.width) : 0.0F,
                           vectorScale[1] < 0 ? static_cast<float>(g.height) : 0.0F);
            tool.translate(static_cast<float>(g.offX), static_cast<float>(g.offY));
            tool.scale(static_cast<float>(vectorScale[0]), static_cast<float>(vectorScale[1]));
            tool.translate(static_cast<float>(sw * 0.5), static_cast<float>(sw * 0.5));
            renderer->renderVectorNode(vn, tp);
        }
        updateTextureData(static_cast<unsigned>(g.width), static_cast<unsigned>(g.height), buffer.data());
    }

    // Reuses the texture object once it exists, so pointers handed out by textureAtTime stay
    // attached to the current picture.
    void updateTextureData(unsigned width, unsigned height, void const* pixels) {
        if (m_texture)
            m_texture->updateTextureData(width, height, pixels);
        else
            m_texture = GenericTexture::create(width, height, pixels);
        // The bitmap context keeps the drawing's top row first, as a decoded movie frame does: a
        // picture of the clip read back from the texture (the timeline's thumbnail) turns it upright
        // only when the texture says so.
        m_texture->setFlipped(GenericTexture::kFlipped);
    }

    // Declaration order is initialisation order: the callout and shared data must stay ahead of
    // the renderer, observer and effect manager built from them.
    std::shared_ptr<Callout const> m_callout;
    std::shared_ptr<SharedCGLData> m_sharedData;
    std::shared_ptr<GenericTexture> m_texture;
    std::shared_ptr<VisualEffectRenderer> m_effectRenderer;
    std::unique_ptr<VectorNodeTemporalParameterObserver> m_drawingObserver;
    AttributeObserver m_attributeObserver;
    std::unique_ptr<ExoQuadEffectManager> m_exoQuadManager;
    // Guards m_selectedRange and m_drawSelection.
    std::recursive_mutex m_lock;
    TextRange m_selectedRange;
    bool m_drawSelection = false;
    // Set by notifications on the editing thread, read and cleared on the render thread.
    std::atomic<bool> m_dirty{false};
    // These four hold the values seen by the latest update; updateSourceImage and
    // didGradientRotate compare against them.
    bool m_lastCaretState = false;
    bool m_lastAutorotate = true;
    bool m_lastUpsideDown = false;
    double m_lastGradientRotation = 0;
};

POCallout::POCallout(std::shared_ptr<POCalloutImpl> impl) : m_impl(std::move(impl)) {}

POCallout::~POCallout() = default;

std::shared_ptr<POCallout> POCallout::create(std::shared_ptr<VtMediaLib::Callout const> callout,
                                             std::shared_ptr<SharedCGLData> sharedData,
                                             std::shared_ptr<VisualTrackCachedData> trackData) {
    std::shared_ptr<POCallout> made(
        new POCallout(std::make_shared<POCalloutImpl>(std::move(callout), std::move(sharedData), trackData)));
    // The result is ignored: a callout that has no drawing yet is still created and can rasterise
    // at a later render.
    made->init();
    return made;
}

bool POCallout::init() {
    double glScale[2] = {1, 1};
    return m_impl->calculateGLScaleAndUpdateImage(0, glScale);
}

void POCallout::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                       ProjectRenderInfo const& info) {
    m_impl->render(clipTime, info);
}

std::shared_ptr<GenericTexture> POCallout::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

// Shares ownership of the implementation, so an editor holding the result keeps it alive beyond
// this render object.
std::shared_ptr<POTextEditable> POCallout::editableText() {
    return m_impl;
}

VtMediaLib::Quad POCallout::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                      long long clipTime) const {
    return POVisualMediaUtil::modifiedHitTestQuadAtTime(m_impl->callout(), quad, clipTime);
}

bool POCallout::calculateGLScaleAndUpdateImage(long long clipTime, double* glScale) {
    return m_impl->calculateGLScaleAndUpdateImage(clipTime, glScale);
}

// After the scaling, x runs backwards, so moving by the negated right edge puts the text back over
// its own rectangle. With x 10 and width 40 the shift is -50: local 0 lands at 50 and local 40 at
// 10.
void POCallout::invertTextXYTransform(VectorNodeDrawTool& tool, Rect<double> const& r) {
    tool.scale(-1, -1);
    tool.translate(static_cast<float>(-(r.x() + r.width())), static_cast<float>(r.y()));
}

void POCallout::invertTextXTransform(VectorNodeDrawTool& tool, Rect<double> const& r) {
    tool.scale(-1, 1);
    tool.translate(static_cast<float>(-(r.x() + r.width())), static_cast<float>(r.y()));
}

void POCallout::invertTextYTransform(VectorNodeDrawTool& tool, Rect<double> const& r) {
    tool.scale(1, -1);
    tool.translate(static_cast<float>(r.x()), static_cast<float>(r.y()));
}

} // namespace VtRenderLib
