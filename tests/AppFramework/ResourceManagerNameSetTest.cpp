#include "src/AppFramework/ResourceManager.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

namespace {

using AppFramework::ResourceManager;

// The set a long closure fills: random inserts and erases, against the standard set, over few
// enough names that probe runs wrap round the table and erases shift entries back across it.
TEST(ResourceManagerNameSet, AgreesWithAStandardSetThroughInsertsAndErases) {
    std::vector<ResourceManager::PackName> names(300);
    for (std::size_t count : {5u, 40u, 300u}) {
        SCOPED_TRACE(count);
        std::mt19937 gen(static_cast<unsigned>(count));
        ResourceManager::NameSet set;
        std::unordered_set<ResourceManager::Name> expected;
        for (int step = 0; step < 20000; ++step) {
            ResourceManager::Name name = &names[gen() % count];
            if (gen() % 3 != 0) {
                ASSERT_EQ(set.insert(name), expected.insert(name).second) << step;
            } else {
                ASSERT_EQ(set.erase(name), expected.erase(name) == 1) << step;
            }
            ASSERT_EQ(set.size(), expected.size()) << step;
        }
        for (auto& name : names) {
            ASSERT_EQ(set.erase(&name), expected.erase(&name) == 1);
        }
        EXPECT_TRUE(set.empty());
        EXPECT_FALSE(set.erase(&names[0]));
    }
}

}  // namespace
