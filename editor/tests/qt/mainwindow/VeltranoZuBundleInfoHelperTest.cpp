// The application's identity and the relative path of its support folder.
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"

#include <gtest/gtest.h>

using VtEditor::VeltranoZuBundleInfoHelper;

TEST(VeltranoZuBundleInfoHelperTest, TheIdentityIsTheProgramsOwn) {
    EXPECT_EQ(VeltranoZuBundleInfoHelper::bundleName(), "Veltrano");
    EXPECT_EQ(VeltranoZuBundleInfoHelper::appName(), "Veltrano");
    EXPECT_EQ(VeltranoZuBundleInfoHelper::appIDForRedirects(), "vidazeviraz");
    EXPECT_EQ(VeltranoZuBundleInfoHelper::appVersion(), "2.1.0");
    // The revision is only required to be non-empty, whatever its value, while the four values
    // above are compared exactly and have to be changed here along with the application.
    EXPECT_FALSE(VeltranoZuBundleInfoHelper::appRevision().empty());
}

TEST(VeltranoZuBundleInfoHelperTest, TheSupportPathJoinsMakerApplicationAndFolder) {
    // The expected path has no slash at either end, so it is relative to a base folder.
    EXPECT_EQ(VeltranoZuBundleInfoHelper::buildCompanyAppPathWithEndingFolder("Autosave"),
              "Ardenwick/Veltrano/Autosave");
    EXPECT_EQ(VeltranoZuBundleInfoHelper::buildCompanyAppPathWithEndingFolder(""), "Ardenwick/Veltrano");
}
