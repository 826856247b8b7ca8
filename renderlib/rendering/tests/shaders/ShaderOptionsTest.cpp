/*
 * Checks that ShaderOptions returns the names it was given, tells an attached observer about each
 * setter call, and counts a program as present only while its names are filled in. NullShaders is
 * checked at compile-time type level alone.
 */
#include "rendering/shaders/ShaderOptions.h"

#include "medialib/datatypes/Observer.h"
#include "rendering/shaders/NullShaders.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

using namespace VtRenderLib;

class Counter : public VtMediaLib::Observer {
public:
    void observerUpdate() override { ++count; }
    int count = 0;
};

TEST(ShaderOptions, StoresTheNamesAndTellsObservers) {
    ShaderOptions options;
    Counter counter;
    options.attach(&counter);
    EXPECT_FALSE(options.hasVertexProgram());
    EXPECT_FALSE(options.hasFragmentProgram());
    options.setVertexShader("v.arb", "main", "mvp");
    options.setFragmentShader("f.arb", "frag", "tex");
    // Attaching and the two has-queries must not notify: two setter calls give exactly 2.
    EXPECT_EQ(counter.count, 2);
    EXPECT_TRUE(options.hasVertexProgram());
    EXPECT_TRUE(options.hasFragmentProgram());
    EXPECT_EQ(options.vertexFilename(), "v.arb");
    EXPECT_EQ(options.vertexEntry(), "main");
    EXPECT_EQ(options.vertexModelViewProjName(), "mvp");
    EXPECT_EQ(options.fragmentFilename(), "f.arb");
    EXPECT_EQ(options.fragmentEntry(), "frag");
    EXPECT_EQ(options.fragmentTextureParamName(), "tex");
    options.setVertexShader("", "", "");
    EXPECT_FALSE(options.hasVertexProgram());
    // The counter is destroyed before the options, so it must be detached first.
    options.detach(&counter);
}

TEST(NullShaders, ProvidesNoShaderAndCannotBeMade) {
    EXPECT_TRUE(std::is_abstract_v<NullShaders>);
}

} // namespace
