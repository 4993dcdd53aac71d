// udev's events change the pads read only as they mean to: a pad's node added, or changed (tagged
// or opened to the user anew), is read; any node removed is let go; every other action, and a
// node that is no pad's, changes nothing.
#include <gtest/gtest.h>

#include <optional>

#include "devicewatch.h"

namespace grevo::testing {
namespace {

TEST(PadUdev, OnlyAnAddedOrChangedPadIsReadAndOnlyARemovedNodeLetGo) {
    struct Case {
        const char* action;
        bool pad;
        std::optional<bool> added;  // nothing: no change
    };
    const Case cases[] = {
        {"add", true, true},
        {"add", false, std::nullopt},
        {"change", true, true},
        {"change", false, std::nullopt},
        {"remove", true, false},
        {"remove", false, false},
        {"bind", true, std::nullopt},
        {"unbind", true, std::nullopt},
        {"move", true, std::nullopt},
        {"online", true, std::nullopt},
        {"offline", true, std::nullopt},
        {"", true, std::nullopt},
    };
    const std::string node = "/dev/input/event9";
    for (const Case& c : cases) {
        const std::optional<DeviceChange> change = changeOf(c.action, node, c.pad);
        ASSERT_EQ(change.has_value(), c.added.has_value()) << c.action << " pad " << c.pad;
        if (change) {
            EXPECT_EQ(change->added, *c.added) << c.action << " pad " << c.pad;
            EXPECT_EQ(change->node, node);
        }
    }
}

}  // namespace
}  // namespace grevo::testing
