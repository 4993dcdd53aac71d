// The desktop's pads read real descriptors through the notifiers the game uses: each pad's
// event node is a named pipe the test writes the driver's records into, and the watch's
// descriptor a pipe that tells of pads plugged in and pulled out, as udev's monitor would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "pad_records.h"
#include "pads.h"
#include "pipe_watch.h"
#include "playfield.h"

namespace grevo::testing {
namespace {

struct PadReader : ::testing::Test {
    QTemporaryDir dir{QDir::currentPath() + "/pads-XXXXXX"};
    std::map<std::string, int> writers;  // the driver's ends, by node
    std::map<std::string, DeviceFacts> facts;
    int watchWriter = -1;
    std::vector<input::PadPresses> pressed;
    std::unique_ptr<Pads> pads;

    ~PadReader() override {
        pads.reset();
        for (auto& [node, fd] : writers) {
            ::close(fd);
        }
        ::close(watchWriter);
    }

    // A pad's node, with the driver's end open so that the node reads no end of file.
    std::string plug(const std::string& name, std::uint16_t vendor = 0x045e,
                     std::uint16_t product = 0x028e) {
        const std::string node = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_EQ(::mkfifo(node.c_str(), 0600), 0);
        writers[node] = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        facts[node] = DeviceFacts{vendor, product, kXpadStick, kXpadStick, {}};
        return node;
    }

    void start(std::vector<std::string> present) {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        watchWriter = ends[1];
        pads = std::make_unique<Pads>(
            std::make_unique<PipeWatch>(std::move(present), ends[0]),
            [this](const std::string& node, int /*fd*/) -> std::optional<DeviceFacts> {
                const auto found = facts.find(node);
                if (found == facts.end()) {
                    return std::nullopt;
                }
                return found->second;
            },
            [this](const input::PadPresses& presses) { pressed.push_back(presses); });
    }

    void tellWatch(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(watchWriter, text.data(), text.size()),
                  static_cast<ssize_t>(text.size()));
    }

    void write(const std::string& node, const std::vector<input_event>& records) {
        const auto bytes = static_cast<ssize_t>(records.size() * sizeof(input_event));
        ASSERT_EQ(::write(writers.at(node), records.data(), records.size() * sizeof(input_event)),
                  bytes);
    }

    // out: whether the game's side read all that was written into the node.
    bool drained(const std::string& node) {
        int waiting = 0;
        return ::ioctl(writers.at(node), FIONREAD, &waiting) == 0 && waiting == 0;
    }

    std::vector<std::int16_t> arrows() const {
        std::vector<std::int16_t> all;
        for (const input::PadPresses& p : pressed) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    }
};

TEST_F(PadReader, APadPresentAtStartIsReadAsItReports) {
    const std::string pad = plug("event0");
    start({dir.filePath("gone").toStdString(), pad});
    EXPECT_EQ(pads->opened(), 1) << "a node that cannot be opened is passed over";
    write(pad, report({abs(ABS_HAT0X, -1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.empty(); }, 5000));
    write(pad, report({abs(ABS_HAT0X, 0), key(BTN_SOUTH, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 2; }, 5000));
    EXPECT_EQ(pressed[0], (input::PadPresses{{kKeyLeft}, false}));
    EXPECT_EQ(pressed[1], (input::PadPresses{{}, true}));
}

// Plugged in and pulled out mid-game: the pad steers while it is there; pulled, its records no
// longer count and the other pad goes on steering.
TEST_F(PadReader, APadPluggedInSteersAndPulledOutChangesNothingElse) {
    const std::string first = plug("event1");
    start({first});
    const std::string second = plug("event2");
    tellWatch("+" + second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 2; }, 5000));
    write(second, report({key(BTN_DPAD_UP, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 1; }, 5000));

    tellWatch("-" + second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 1; }, 5000));
    write(first, report({key(BTN_DPAD_DOWN, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 2; }, 5000));
    EXPECT_EQ(arrows(), (std::vector<std::int16_t>{kKeyUp, kKeyDown}));

    // The first pad's driver end closed: the node reads the end of file, as a pulled pad fails.
    ::close(writers.at(first));
    writers.erase(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 0; }, 5000));
}

// Plugged in again, a pad starts with nothing held: its first push presses the arrow.
TEST_F(PadReader, APadPluggedInAgainStartsReleased) {
    const std::string pad = plug("event3");
    start({pad});
    write(pad, report({abs(ABS_X, xpadAt(1))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 1; }, 5000));
    tellWatch("-" + pad);
    tellWatch("+" + pad);
    write(pad, report({abs(ABS_X, xpadAt(0.9))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 2; }, 5000));
    EXPECT_EQ(arrows(), (std::vector<std::int16_t>{kKeyRight, kKeyRight}));
}

TEST_F(PadReader, DroppedRecordsAreReplacedByTheDevicesStateNow) {
    const std::string pad = plug("event4");
    start({pad});
    facts[pad].now = {abs(ABS_HAT0Y, 1)};
    write(pad, {key(BTN_DPAD_LEFT, 1), syn(SYN_DROPPED), key(BTN_SOUTH, 1), syn()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.empty(); }, 5000));
    EXPECT_EQ(pressed, (std::vector<input::PadPresses>{{{kKeyDown}, false}}));
}

// Steam's virtual pad stands for a handheld's raw controller: the raw one's records are read and
// let go, whichever of the two came first; without the virtual pad, the raw one steers.
TEST_F(PadReader, SteamsVirtualPadIsReadInsteadOfTheRawControllerBehindIt) {
    const std::string raw = plug("event5", 0x28de, 0x1205);
    start({raw});
    const std::string virtualPad = plug("event6", 0x28de, 0x11ff);
    tellWatch("+" + virtualPad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 2; }, 5000));
    write(raw, report({key(BTN_DPAD_LEFT, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drained(raw); }, 5000));
    write(virtualPad, report({key(BTN_DPAD_UP, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.empty(); }, 5000));
    EXPECT_EQ(arrows(), (std::vector<std::int16_t>{kKeyUp}));

    tellWatch("-" + virtualPad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 1; }, 5000));
    write(raw, report({key(BTN_DPAD_RIGHT, 1)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 2; }, 5000));
    EXPECT_EQ(arrows(), (std::vector<std::int16_t>{kKeyUp, kKeyRight}));
}

}  // namespace
}  // namespace grevo::testing
