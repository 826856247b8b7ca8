// What the roads that export their project share: File > Export through the save panel, run to its
// end.
#pragma once

#include "ProgramScreen.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace ProgramExport {

// File > Export on the project window, `name` typed into the save panel, and the export waited for
// until its "Export finished" sheet shows (within `limit`), which Return closes unless `closeSheet` is
// false; the movie is then `movie`. A failure names the windows on the screen, and what `log` gives
// when the export does not finish. Call it through ASSERT_NO_FATAL_FAILURE.
template <typename Keys>
void exportThroughSavePanel(Keys& keys, ProgramScreen::Screen& screen, Window project,
                            std::string const& name, std::filesystem::path const& movie,
                            std::chrono::seconds limit, std::function<std::string()> const& log,
                            bool closeSheet = true) {
    keys.activate(project);
    ProgramScreen::press(keys, {"Control_L", "e"});
    Window panel = 0;
    ASSERT_TRUE(
        ProgramScreen::waitFor([&] { return (panel = screen.findWindow("Export")) != 0 && panel != project; },
                               std::chrono::seconds(20)))
        << "no save panel\n"
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::typeIntoDialogUntilItCloses(keys, screen, "Export", {name}))
        << screen.describeWindows();
    ASSERT_TRUE(ProgramScreen::waitFor([&] { return screen.findWindow("Export finished") != 0; }, limit))
        << "the export did not finish\n"
        << screen.describeWindows() << log();
    if (closeSheet)
        ProgramScreen::press(keys, {"Return"});
    ASSERT_TRUE(std::filesystem::exists(movie));
}

} // namespace ProgramExport
