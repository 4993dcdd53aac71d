// The program chooses how its frames reach the display server, plain images on X and no watch
// for late frame callbacks on Wayland, and a user who has set either choice keeps it, whatever
// its value.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <vector>

#include "flushpath.h"

namespace grevo::testing {
namespace {

struct Case {
    const char* name;
    std::optional<QByteArray> before;
    QByteArray after;
};

// in: a variable. out: its value, or none when it is not set.
std::optional<QByteArray> valueOf(const char* variable) {
    return qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt;
}

void setOrUnset(const char* variable, const std::optional<QByteArray>& value) {
    if (value) {
        qputenv(variable, *value);
    } else {
        qunsetenv(variable);
    }
}

TEST(FlushPathChoice, GameChoosesUnlessTheUserHas) {
    struct Variable {
        const char* name;
        QByteArray chosen;
    };
    const std::vector<Variable> variables{{"QT_XCB_NO_MITSHM", "1"},
                                          {"QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0"}};
    for (const Variable& variable : variables) {
        const std::optional<QByteArray> outside = valueOf(variable.name);
        const std::vector<Case> cases{
            {"not set", std::nullopt, variable.chosen},
            {"set to another value", "100", "100"},
            {"set empty", "", ""},
        };
        for (const Case& c : cases) {
            setOrUnset(variable.name, c.before);
            chooseFlushPath();
            EXPECT_EQ(valueOf(variable.name), c.after) << variable.name << ", " << c.name;
        }
        setOrUnset(variable.name, outside);
    }
}

}  // namespace
}  // namespace grevo::testing
