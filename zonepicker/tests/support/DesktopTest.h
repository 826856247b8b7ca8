// The base of the tests that make whole selections on the shared display: client windows of the test's
// own (closed after each test), XTest ready, the windows' pictures kept, the pointer out of the way;
// the controller a test starts goes, with every window it left, after the test. The test thread only.
#pragma once

#include "support/ClientWindows.h"
#include "support/PickerTestSupport.h"
#include "zonepicker/entry/ZonepickerController.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace ZonepickerTest {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<ZonecommonTest::ClientWindows> clients;
    std::unique_ptr<Zonepicker::ZonepickerController> controller;
};

} // namespace ZonepickerTest
