/*
 * Fills the fixed-function matrix stacks, replacing what each held; setupModelview leaves
 * GL_MODELVIEW as the current matrix mode.
 */
#include "rendering/core/GLMatrixSetup.h"

#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

void GLMatrixSetup::setupProjection(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                    VtMediaLib::Rect<int> const& viewport, long long time) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    VtMediaLib::TransformMatrix const projection = timeline->projectionTransformAtTime(time, viewport);
    GLfloat columnMajor[16];
    // OpenGL reads the array column by column: i = 6 takes at(2, 1), row 2 of column 1.
    for (unsigned i = 0; i < 16; ++i)
        columnMajor[i] = static_cast<GLfloat>(projection.at(i % 4, i / 4));
    glMultMatrixf(columnMajor);
}

void GLMatrixSetup::setupModelview(double scaleX, double scaleY, int offsetX, int offsetY) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Vertices are translated first and then scaled: x = 5 with offset 10 and scale 2 lands at 30.
    glScaled(scaleX, scaleY, 1.0);
    glTranslated(offsetX, offsetY, 0.0);
}

void GLMatrixSetup::printMatrix(bool) {}

} // namespace VtRenderLib
