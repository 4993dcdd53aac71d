// The program chooses plain images for its X flushes, and a user who has set the choice
// themselves keeps it, whatever its value.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "xflushpath.h"

namespace grevo::testing {
namespace {

constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

struct Case {
    const char* name;
    std::optional<QByteArray> before;
    QByteArray after;
};

TEST(XFlushPath, PlainImagesUnlessTheUserHasChosen) {
    const std::optional<QByteArray> outside =
        qEnvironmentVariableIsSet(kVariable) ? std::optional(qgetenv(kVariable)) : std::nullopt;
    const std::vector<Case> cases{
        {"not set", std::nullopt, "1"},
        {"set to 0", "0", "0"},
        {"set empty", "", ""},
    };
    for (const Case& c : cases) {
        if (c.before) {
            qputenv(kVariable, *c.before);
        } else {
            qunsetenv(kVariable);
        }
        chooseXFlushPath();
        EXPECT_TRUE(qEnvironmentVariableIsSet(kVariable)) << c.name;
        EXPECT_EQ(qgetenv(kVariable), c.after) << c.name;
    }
    if (outside) {
        qputenv(kVariable, *outside);
    } else {
        qunsetenv(kVariable);
    }
}

}  // namespace
}  // namespace grevo::testing
