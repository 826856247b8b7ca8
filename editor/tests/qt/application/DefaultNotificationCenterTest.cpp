#include "editor/qt/util/DefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::DefaultNotificationCenter;

// Observers hear their name from their object or from any, in the order they registered; one removed
// while a post is under way, by an observer called before it, is not called.
TEST(DefaultNotificationCenterTest, ObserversHearTheirNameInOrderAndNoneAfterItsRemoval) {
    DefaultNotificationCenter& centre = DefaultNotificationCenter::instance();
    int const sender = 0;
    int const other = 0;
    std::vector<std::string> heard;
    int removed = 0;
    int const any = centre.addObserver("TestChanged", nullptr, [&](void const*) { heard.push_back("any"); });
    int const remover = centre.addObserver("TestChanged", &sender, [&](void const*) {
        heard.push_back("remover");
        centre.removeObserver(removed);
    });
    removed = centre.addObserver("TestChanged", nullptr, [&](void const*) { heard.push_back("removed"); });
    int const elsewhere =
        centre.addObserver("TestChanged", &other, [&](void const*) { heard.push_back("elsewhere"); });
    int const otherName =
        centre.addObserver("OtherChanged", nullptr, [&](void const*) { heard.push_back("x"); });

    centre.post("TestChanged", &sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"any", "remover"}));
    heard.clear();
    centre.post("TestChanged");
    EXPECT_EQ(heard, (std::vector<std::string>{"any"}));

    for (int registration : {any, remover, elsewhere, otherName})
        centre.removeObserver(registration);
    heard.clear();
    centre.post("TestChanged", &other);
    EXPECT_TRUE(heard.empty());
}
