// The shared registry: order, lookup and the two refusal lines.
#include <gtest/gtest.h>

#include "foundation/registry.h"

namespace {

// Drives a Registry through two creations, a duplicate and a missing property set, then reads back
// the printed lines, the order and the kept records. Thing needs a name because the registry fills
// it with the key: the test leaves it empty and finds "rope" in it.
struct Thing {
    std::string name;
    int size = 1;
};

}  // namespace

TEST(Registry, KeepsOrderAndRefusesDuplicatesAndMissingProperties) {
    std::vector<std::string> lines;
    nz::foundation::Registry<Thing> r("Zindle", [&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_NE(r.create("rope", Thing{.size = 3}), nullptr);
    ASSERT_NE(r.create("chains", Thing{}), nullptr);
    EXPECT_EQ(r.create("rope", Thing{.size = 9}), nullptr);
    EXPECT_EQ(r.create("piston", std::nullopt), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zindle rope must be unique.", "Zindle piston properties required."}));
    EXPECT_EQ(r.names(), (std::vector<std::string>{"rope", "chains"}));
    EXPECT_EQ(r.get("rope")->size, 3);  // the first record stays
    EXPECT_EQ(r.get("rope")->name, "rope");
    EXPECT_EQ(r.get("piston"), nullptr);
}
