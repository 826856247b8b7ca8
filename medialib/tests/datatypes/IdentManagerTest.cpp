/*
 * XMLIdentified and the IdentManager singleton draw from one shared sequence and one shared pool
 * of retired numbers.
 */
#include "medialib/datatypes/IdentManager.h"

#include "medialib/datatypes/XMLIdentified.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;

TEST(IdentManagerTest, RetiredNumbersComeBackLastInFirstOutThenCountingGoesOn) {
    IdentManager* manager = IdentManager::instance();
    EXPECT_EQ(manager, IdentManager::instance());

    unsigned const a = XMLIdentified::newXMLIdent();
    unsigned const b = manager->newIdent();
    EXPECT_EQ(b, a + 1);

    // 7 is retired after 5, so it comes back first; once both are used up, counting resumes at b +
    // 1.
    manager->retireIdent(5);
    XMLIdentified::retireXMLIdent(7);
    EXPECT_EQ(manager->newIdent(), 7u);
    EXPECT_EQ(manager->newIdent(), 5u);
    EXPECT_EQ(manager->newIdent(), b + 1);
}
