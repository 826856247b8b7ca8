/*
 * Checks that localizeString answers the key itself while no localiser is installed, and that an
 * installed one is asked instead until a null instance takes it away.
 */
#include "editor/core/util/Localizer.h"

#include <gtest/gtest.h>

using VtEditor::Localizer;

namespace {

class TableLocalizer : public Localizer {
public:
    std::string localize(std::string const& key, std::string const&) override {
        return key == "Clip Speed" ? "Vitesse du clip" : key;
    }
};

} // namespace

TEST(LocalizerTest, AnswersTheEnglishKeyWithoutAStringTable) {
    EXPECT_EQ(Localizer::localizeString("Clip Speed", "effect name"), "Clip Speed");
    EXPECT_EQ(Localizer::localizeString("Remove Glow", "menu item"), "Remove Glow");
}

TEST(LocalizerTest, AnInstalledLocaliserAnswersAndKeysItLacksComeBack) {
    Localizer::setInstance(std::make_unique<TableLocalizer>());
    EXPECT_EQ(Localizer::localizeString("Clip Speed", ""), "Vitesse du clip");
    EXPECT_EQ(Localizer::localizeString("Remove Glow", ""), "Remove Glow");
    // The instance is shared through the class, so it is cleared again here; the key then comes
    // back untranslated.
    Localizer::setInstance(nullptr);
    EXPECT_EQ(Localizer::localizeString("Clip Speed", ""), "Clip Speed");
}
