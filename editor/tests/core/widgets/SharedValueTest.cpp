/*
 * Checks how a shared value tells its observers of changes. In SharedValue, writing the field and
 * announcing it are separate steps, so notify() has to follow the write. The limited kind does
 * both in setValue, which caps the number only once hasMaximum is on. A NotifyDelay in scope holds
 * notifications back until it is destroyed.
 */
#include "editor/core/widgets/SharedValue.h"

#include "editor/core/datatypes/Rect.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "support/EditorProject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using VtEditor::LimitedSharedValue;
using VtEditor::SharedValue;
using VtEditorTest::NotificationCount;

TEST(SharedValueTest, EveryNotifyReachesEveryObserver) {
    auto open = std::make_shared<SharedValue<bool>>(false);
    NotificationCount told(*open);
    open->value = true;
    open->notify();
    // Writing true over true still counts: two calls of notify() give two notifications, whether
    // or not the value differs.
    open->value = true;
    open->notify();
    EXPECT_EQ(told.count, 2);
    EXPECT_TRUE(open->value);

    SharedValue<VtEditor::Rect> area(VtEditor::Rect(1, 2, 3, 4));
    EXPECT_EQ(area.value, VtEditor::Rect(1, 2, 3, 4));
}

TEST(SharedValueTest, ObserversWithoutDelayWaitLikeTheOthers) {
    SharedValue<int> zoom(3);
    struct Observer : VtMediaLib::Observer {
        void observerUpdate() override { ++count; }
        int count = 0;
    } plain, undelayed;
    zoom.attach(&plain);
    zoom.attachWithoutNotifyDelay(&undelayed);
    {
        VtMediaLib::NotifyDelay const delay;
        zoom.notify();
        EXPECT_EQ(plain.count, 0);
        EXPECT_EQ(undelayed.count, 0);
    }
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(undelayed.count, 1);
    zoom.detach(&plain);
    zoom.detach(&undelayed);
}

TEST(LimitedSharedValueTest, HeldToItsMaximumWhenOneApplies) {
    LimitedSharedValue<double> zoom;
    NotificationCount told(zoom);
    zoom.setValue(-7.5);
    EXPECT_EQ(zoom.value, -7.5);

    zoom.maximum = 3.0;
    zoom.hasMaximum = true;
    zoom.setValue(5.0);
    EXPECT_EQ(zoom.value, 3.0);
    zoom.setValue(2.0);
    EXPECT_EQ(zoom.value, 2.0);
    // NaN is neither above nor below 3.0 and is stored as it is instead of being capped; this is
    // also the fourth notification.
    zoom.setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(zoom.value));
    EXPECT_EQ(told.count, 4);
}
