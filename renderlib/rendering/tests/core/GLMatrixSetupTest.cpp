/*
 * Reads back the matrix that setupModelview leaves current, as sixteen doubles in column-major
 * order: the scales sit on the diagonal at 0, 5 and 10, the translation in elements 12 and 13.
 */
#include "rendering/core/GLMatrixSetup.h"

#include "GlTestSupport.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

class GLMatrixSetupTest : public VtRenderLibTest::GlTest {};

TEST_F(GLMatrixSetupTest, ModelviewScalesFirstAndThenTranslatesInScaledUnits) {
    GLMatrixSetup::setupModelview(2.0, 3.0, 5, 7);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble m[16] = {};
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[0], 2.0);
    EXPECT_DOUBLE_EQ(m[5], 3.0);
    EXPECT_DOUBLE_EQ(m[10], 1.0);
    // A point at the origin lands at (2 * 5, 3 * 7).
    EXPECT_DOUBLE_EQ(m[12], 10.0);
    EXPECT_DOUBLE_EQ(m[13], 21.0);
}

} // namespace
