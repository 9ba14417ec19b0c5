/*
 * Checks that short type names drop their namespaces, except that a template keeps its full
 * spelling: cutting Box<Probe> after the last "::" would leave just "Probe>".
 */
#include "platform/engine/core/TypeName.h"

#include <gtest/gtest.h>

namespace outer::inner {
struct Probe {};
template <class T>
struct Box {};
}  // namespace outer::inner

namespace {

TEST(TypeName, ShortNamesDropNamespacesButKeepTemplatesWhole) {
    using outer::inner::Box;
    using outer::inner::Probe;
    EXPECT_EQ(engine::DemangledTypeName(typeid(Probe)), "outer::inner::Probe");
    EXPECT_EQ(engine::ShortTypeName(typeid(Probe)), "Probe");
    EXPECT_EQ(engine::ShortTypeName(typeid(Box<Probe>)), "outer::inner::Box<outer::inner::Probe>");
    EXPECT_EQ(engine::ShortTypeName(typeid(int)), "int");
}

}  // namespace
