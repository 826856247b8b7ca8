/*
 * Draws a clip's rich text into a texture and shows that texture as a quad, with a caret over it
 * during editing. For a frame, render() asks for the scales at the clip time, lets
 * updateSourceImage() decide whether the texture still fits, runs the effects over it, draws the
 * quad and lastly the caret. The selection setters just store their value and a redraw note under
 * the mutex, and the text observer raises an atomic flag; the next frame picks both up. create()
 * runs init() so that a first texture exists before the box is handed out.
 */
#include "rendering/text/POTextBox.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/TextBox.h"
#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/core/CGUtil.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/shaders/SharedCGLData.h"
#include "rendering/text/TextRender.h"
#include "vtlog/Log.h"

#include <cairo.h>
#include <cmath>

namespace VtRenderLib {

// Notes changes of the text box's text from the model's notifications (main thread); the render
// thread takes the note.
class TextBoxTextParameterObserver : public VtMediaLib::Observer {
public:
    explicit TextBoxTextParameterObserver(std::shared_ptr<VtMediaLib::TextBox const> const& textBox)
        : m_subject(textBox->text()) {
        // The subject gets a plain pointer to this object, so the destructor has to detach it. The
        // flag is already initialised when this body runs, so a notification may arrive at once.
        m_subject->attach(this);
    }
    ~TextBoxTextParameterObserver() override { m_subject->detach(this); }
    // Not copyable: a copy would detach from the subject without having been attached to it.
    TextBoxTextParameterObserver(TextBoxTextParameterObserver const&) = delete;
    TextBoxTextParameterObserver& operator=(TextBoxTextParameterObserver const&) = delete;

    void observerUpdate() override { m_textChanged = true; }
    // Whether the text changed since the last call.
    bool takeTextChanged() { return m_textChanged.exchange(false); }

private:
    // Held by shared pointer so that the destructor still has a live parameter to detach from,
    // whatever happens to the text box meanwhile.
    std::shared_ptr<VtMediaLib::LeftParameter<std::string> const> m_subject;
    // Several changes between two frames collapse into one redraw, as this is a flag and not a
    // count.
    std::atomic<bool> m_textChanged{false};
};

POTextBox* POTextBox::create(std::shared_ptr<VtMediaLib::TextBox const> textBox,
                             std::shared_ptr<SharedCGLData> sharedData,
                             std::shared_ptr<VisualTrackCachedData> trackData) {
    auto impl = std::make_shared<POTextBoxImpl>(std::move(textBox), std::move(sharedData), trackData);
    impl->init();
    return new POTextBox(std::move(impl));
}

void POTextBox::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                       ProjectRenderInfo const& renderInfo) {
    m_impl->render(clipTime, renderInfo);
}

std::shared_ptr<POTextEditable> POTextBox::editableText() {
    return m_impl;
}

std::shared_ptr<GenericTexture> POTextBox::textureAtTime(long long) {
    VtLog::warn("POTextBoxImpl::textureAtTime NOT implemented");
    return nullptr;
}

// The parameter is moved from first, so the later initialisers read the member m_textBox instead.
// That works because the header declares m_textBox and m_sharedData ahead of the objects built
// from them; keep that order.
POTextBox::POTextBoxImpl::POTextBoxImpl(std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                        std::shared_ptr<SharedCGLData> sharedData,
                                        std::shared_ptr<VisualTrackCachedData> const& trackData)
    : m_textBox(std::move(textBox)), m_sharedData(std::move(sharedData)),
      m_effectRenderer(std::make_shared<VisualEffectRenderer>(m_sharedData, m_textBox, trackData)),
      m_exoQuadManager(std::make_unique<ExoQuadEffectManager>(m_sharedData, m_textBox)),
      m_textObserver(std::make_unique<TextBoxTextParameterObserver>(m_textBox)) {}

// Defaulted here and not in the header, where the classes held by unique_ptr are just forward
// declared and could not be deleted.
POTextBox::POTextBoxImpl::~POTextBoxImpl() = default;

// Draws for clip time 0. A later render() keeps this texture unless its own scales give another
// size or mirroring, or the text or editing state changed.
void POTextBox::POTextBoxImpl::init() {
    double openGLScale[2] = {1.0, 1.0};
    double vectorScale[2] = {1.0, 1.0};
    scalesAtTime(0, openGLScale, vectorScale);
    updateSourceImage(vectorScale[0], vectorScale[1], 0);
}

void POTextBox::POTextBoxImpl::scalesAtTime(long long clipTime, double* openGLScale,
                                            double* vectorScale) const {
    POVisualMediaUtil::calculateScalesAtTimeWithLimit(
        m_textBox, clipTime, VtRenderLibLimits::renderTextureSize(), openGLScale, vectorScale);
}

// Showing and hiding both call for a redraw, because the selection is handed to the text drawing
// and so becomes part of the texture's pixels.
void POTextBox::POTextBoxImpl::setDrawSelection(bool draw) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drawSelection = draw;
    m_needsRedraw = true;
}

void POTextBox::POTextBoxImpl::setSelectedRange(TextRange range) {
    setSelectedRange(
        NSRange{static_cast<std::uint32_t>(range.location), static_cast<std::uint32_t>(range.length)});
}

// The inner scope releases the mutex before the blink clock is reset, so the lock is not held
// across a call into a shared object.
void POTextBox::POTextBoxImpl::setSelectedRange(NSRange range) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_selectedRange = range;
        m_needsRedraw = true;
    }
    // The insertion point shows at once where the selection moved to.
    CaretBlinkState::instance()->reset();
}

bool POTextBox::POTextBoxImpl::updateSourceImage(double scaleX, double scaleY, long long clipTime) {
    VtMediaLib::SafeRational const start(0, 1);
    // The size is taken at time 0 whatever the clip time, and rounded to the nearest pixel: a
    // width of 100.4 at scale -2 gives 200.8, then 201. The sign is dropped here and handled as
    // mirroring below.
    auto const width = static_cast<unsigned>(std::fabs(m_textBox->width(start) * scaleX) + 0.5);
    auto const height = static_cast<unsigned>(std::fabs(m_textBox->height(start) * scaleY) + 0.5);
    // Taken into a variable before the test below: inside the || chain an earlier true operand
    // would leave the flag set and cause a second redraw. Taking it before drawing also keeps a
    // change that arrives during the drawing for the next call.
    bool const textChanged = m_textObserver->takeTextChanged();
    // A box mirrored anew keeps its size but not its picture.
    bool const mirrorChanged = (scaleX < 0) != m_drawnMirroredX || (scaleY < 0) != m_drawnMirroredY;
    bool due = !m_texture || textChanged || mirrorChanged || width != m_texture->width() ||
               height != m_texture->height();
    {
        // The lock must end before drawContentIntoTexture(), which takes the same non-recursive
        // mutex itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        due = due || m_needsRedraw;
        // The drawn range follows the selection only while it is shown; a box that is not being
        // edited keeps its texture.
        if (!due && (!m_drawSelection || m_drawnRange == m_selectedRange))
            return false;
    }
    drawContentIntoTexture(width, height, scaleX, scaleY, clipTime);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_needsRedraw = false;
    return true;
}

void POTextBox::POTextBoxImpl::drawContentIntoTexture(unsigned width, unsigned height, double scaleX,
                                                      double scaleY, long long clipTime) {
    // A box that rounds to no pixels gets a single transparent pixel, so there is still a texture
    // to draw. Its size never equals the requested 0, so the box stays due on later frames, and
    // the early return spares uploading that pixel again.
    if (width == 0 || height == 0) {
        if (m_texture && m_texture->width() == 1 && m_texture->height() == 1)
            return;
        unsigned char const transparent[4] = {0, 0, 0, 0};
        if (m_texture)
            m_texture->updateTextureData(1, 1, transparent);
        else
            m_texture = GenericTexture::create(1, 1, transparent);
        m_insertionRects.clear();
        return;
    }
    m_drawnMirroredX = scaleX < 0;
    m_drawnMirroredY = scaleY < 0;
    // Four bytes a pixel, zeroed, so a failed bitmap context yields a transparent texture. The
    // cast comes first because 32768 x 32768 x 4 would wrap to 0 in 32 bits.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    {
        auto context =
            CGUtil::createCGBitmapContext(pixels.data(), static_cast<int>(width), static_cast<int>(height));
        if (context) {
            cairo_t* cairo = context->cairo();
            // A negative scale would draw to the left of or above the bitmap, so the origin first
            // moves to the far edge: at width 200 and scale -2, x = 10 lands at 180. Neither scale
            // is zero here, since that size returned above.
            cairo_translate(cairo, scaleX < 0 ? width : 0.0, scaleY < 0 ? height : 0.0);
            cairo_scale(cairo, scaleX, scaleY);
            TextSelRange selection = TextSelRange::none();
            {
                // The range drawn and the range remembered are copied under one lock, so
                // m_drawnRange matches what goes into the texture even if the editor moves the
                // selection meanwhile.
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_drawSelection) {
                    selection = TextSelRange{m_selectedRange.location, m_selectedRange.length};
                    m_drawnRange = m_selectedRange;
                }
            }
            VtMediaLib::SafeRational const time(clipTime, 1);
            std::string const rtf = m_textBox->parameterValueAtTime(m_textBox->text(), time);
            // The layout gets the box's own unscaled size, as the cairo transform already does the
            // scaling. The caret rectangles therefore come back in box units.
            TextRender::instance().drawRTFTextCreateCursorRect(rtf, m_textBox->widthAttr()->value(),
                                                               m_textBox->heightAttr()->value(),
                                                               context.get(), selection, m_insertionRects);
        } else {
            m_insertionRects.clear();
        }
    }
    adjustInsertionRects(width, height, scaleX, scaleY);
    if (m_texture)
        m_texture->updateTextureData(width, height, pixels.data());
    else
        m_texture = GenericTexture::create(width, height, pixels.data());
}

// With h = 100, scale 2 and a rectangle at y = 5 of height 20, y0 is 90 and y1 is 50: the result
// has its top edge at 90 and height 40. With w = 200 and horizontal scale -2, x = 10 and width 1
// give 180 and 178, so x becomes 178 and the width 2.
void POTextBox::POTextBoxImpl::adjustInsertionRects(unsigned width, unsigned height, double scaleX,
                                                    double scaleY) {
    // A layout point (x, y) lands at ((w if sx < 0) + sx x, (h if sy < 0) + sy y) of the bitmap,
    // whose top row becomes the texture's bottom row: texture y = h - that. The rectangle keeps
    // its left edge and its top edge, whichever way the box is mirrored.
    double const w = width;
    double const h = height;
    for (TextRect& rect : m_insertionRects) {
        double const x0 = (scaleX < 0 ? w : 0.0) + scaleX * rect.x;
        double const x1 = (scaleX < 0 ? w : 0.0) + scaleX * (rect.x + rect.width);
        double const y0 = h - ((scaleY < 0 ? h : 0.0) + scaleY * rect.y);
        double const y1 = h - ((scaleY < 0 ? h : 0.0) + scaleY * (rect.y + rect.height));
        rect.x = static_cast<float>(std::min(x0, x1));
        rect.width = static_cast<float>(std::fabs(x1 - x0));
        rect.y = static_cast<float>(std::max(y0, y1));
        rect.height = static_cast<float>(std::fabs(y1 - y0));
    }
}

void POTextBox::POTextBoxImpl::render(long long clipTime, ProjectRenderInfo const& renderInfo) {
    double openGLScale[2] = {1.0, 1.0};
    double vectorScale[2] = {1.0, 1.0};
    scalesAtTime(clipTime, openGLScale, vectorScale);
    bool const changed = updateSourceImage(vectorScale[0], vectorScale[1], clipTime);
    if (!m_texture)
        return;
    auto const w = static_cast<int>(m_texture->width());
    auto const h = static_cast<int>(m_texture->height());
    TextureEffectParams params;
    params.setCoordinatesAsBox(static_cast<float>(w), static_cast<float>(h));
    params.setMediaScaleX(openGLScale[0]);
    params.setMediaScaleY(openGLScale[1]);
    params.setCoordinates(
        POVisualMediaUtil::getCroppedCoordinates(m_textBox, params.coordinates(), clipTime, w, h));
    // The changed flag tells the effects that the texture has new content under what may be the
    // same texture ID.
    unsigned int const texture =
        m_effectRenderer->applyEffects(m_texture->textureID(), &params, changed, clipTime, nullptr);
    // Read back from params only after applyEffects(), which receives a pointer to them and can
    // alter the scales.
    double const scale[3] = {params.mediaScaleX(), params.mediaScaleY(), params.mediaScaleZ()};
    VtMediaLib::TransformMatrix const model =
        POVisualMediaUtil::openGLTransformWithScaleAtTime(m_textBox, scale, clipTime);
    if (changed)
        m_exoQuadManager->effectSourceUpdated();
    POVisualMediaUtil::renderCroppedQuad(m_textBox, clipTime, texture, params, m_sharedData->shaders(), model,
                                         renderInfo, m_exoQuadManager->exoQuadEffectList());
    renderInsertionPoint();
}

// Runs after the quad so that the caret is not covered by it. A selection with a length has no
// caret, and neither has a layout that gave no rectangle or more than one.
void POTextBox::POTextBoxImpl::renderInsertionPoint() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_drawSelection || m_selectedRange.length != 0)
            return;
    }
    if (m_insertionRects.size() != 1 || !m_texture)
        return;
    TextRect const& rect = m_insertionRects.front();
    ScopedPushPopMatrix const matrix(GL_MODELVIEW);
    // The rectangle counts from the texture's lower left corner; moving by half the size puts the
    // texture's centre at the origin. The line then runs down from the top edge, for example from
    // y = 90 to y = 50.
    glTranslated(-static_cast<double>(m_texture->width() / 2), -static_cast<double>(m_texture->height() / 2),
                 0.0);
    // The blink clock is shared with the callouts: white while on, black while off.
    VtMediaLib::Color const colour =
        CaretBlinkState::instance()->state() ? VtMediaLib::Color::white() : VtMediaLib::Color::black();
    OpenGLUtil::renderLine(VtMediaLib::Point(rect.x, rect.y, 0.0),
                           VtMediaLib::Point(rect.x, rect.y - rect.height, 0.0), colour, 1.5f);
}

} // namespace VtRenderLib
