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
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pad_log.h"
#include "pad_records.h"
#include "pads.h"
#include "pipe_watch.h"
#include "playfield.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

struct PadReader : ::testing::Test {
    QTemporaryDir dir{QDir::currentPath() + "/pads-XXXXXX"};
    std::map<std::string, int> writers;  // the driver's ends, by node
    std::map<std::string, DeviceFacts> facts;
    std::map<std::string, int> described;  // how often the game asked for a node's facts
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

    // out: the pads over the pipes, those of `present` there from the start, their presses
    // handed to `handler`; the watch's pipe is a new one, the pads before should be gone.
    std::unique_ptr<Pads> makePads(std::vector<std::string> present, Pads::Handler handler) {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe for the watch";
            return nullptr;
        }
        if (watchWriter >= 0) {
            ::close(watchWriter);
        }
        watchWriter = ends[1];
        return std::make_unique<Pads>(
            std::make_unique<PipeWatch>(std::move(present), ends[0]),
            [this](const std::string& node, int /*fd*/) -> std::optional<DeviceFacts> {
                ++described[node];
                const auto found = facts.find(node);
                if (found == facts.end()) {
                    return std::nullopt;
                }
                return found->second;
            },
            std::move(handler));
    }

    // The pads with their presses kept in `pressed`.
    void start(std::vector<std::string> present) {
        pads = makePads(std::move(present),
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
    bool drained(const std::string& node) { return unread(writers.at(node)) == 0; }
    // out: whether the game's side read every change told to the watch.
    bool watchDrained() const { return unread(watchWriter) == 0; }

    static int unread(int fd) {
        int waiting = 0;
        return ::ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : -1;
    }

    // out: how many descriptors the game holds open on the node, beside the driver's end.
    int gameDescriptorsOn(const std::string& node) const {
        namespace fs = std::filesystem;
        const fs::path target = fs::canonical(node);
        int count = 0;
        std::error_code gone;  // an entry may go between the listing and the look
        for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
            count += fs::read_symlink(fd.path(), gone) == target ? 1 : 0;
        }
        return count - (writers.contains(node) ? 1 : 0);
    }

    std::vector<std::int16_t> arrows() const {
        std::vector<std::int16_t> all;
        for (const input::PadPresses& p : pressed) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    }
};

// A pad there at the start is read; a node that cannot be opened is passed over, said with its
// reason only where the pads' category is switched on.
TEST_F(PadReader, APadPresentAtStartIsReadAsItReports) {
    const std::string gone = dir.filePath("gone").toStdString();
    const std::string pad = plug("event0");
    {
        const PadLog log("grevo.pads.info=true");
        start({gone, pad});
        EXPECT_EQ(log.said(), (std::vector<std::string>{"grevo.pads: the pad at " + gone +
                                                        " is not read: " + std::strerror(ENOENT)}));
    }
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

// A node told of twice, as udev may tell of a pad plugged in while the game lists the pads there
// are, is opened once: one descriptor on it, its facts asked once, each push pressed once, and
// nothing left open once it is pulled out.
TEST_F(PadReader, ANodeToldOfTwiceIsOpenedOnce) {
    struct Case {
        const char* name;
        bool presentAtStart;
        int toldPluggedIn;
    };
    const Case cases[] = {
        {"there at the start, then told as plugged in", true, 1},
        {"told twice as plugged in", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pad = plug(std::string("twice-") + (c.presentAtStart ? "a" : "b"));
        start(c.presentAtStart ? std::vector<std::string>{pad} : std::vector<std::string>{});
        for (int i = 0; i < c.toldPluggedIn; ++i) {
            tellWatch("+" + pad);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return watchDrained() && pads->opened() == 1; }, 5000));
        EXPECT_EQ(gameDescriptorsOn(pad), 1);
        EXPECT_EQ(described[pad], 1);
        write(pad, report({key(BTN_DPAD_LEFT, 1)}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return drained(pad) && !pressed.empty(); }, 5000));
        EXPECT_EQ(arrows(), (std::vector<std::int16_t>{kKeyLeft}));

        tellWatch("-" + pad);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 0; }, 5000));
        EXPECT_EQ(gameDescriptorsOn(pad), 0);
        pads.reset();
        pressed.clear();
    }
}

// A pad pulled out with a direction held gives its place back, whether udev tells of it or its
// node ends: pads plugged in one after another, many more than may steer at once, each press
// their arrow.
TEST_F(PadReader, APadPulledOutGivesItsPlaceBack) {
    struct Case {
        const char* name;
        std::function<void(PadReader&, const std::string& node)> pull;
    };
    const Case cases[] = {
        {"udev tells of it",
         [](PadReader& r, const std::string& node) { r.tellWatch("-" + node); }},
        {"its node ends",
         [](PadReader& r, const std::string& node) {
             ::close(r.writers.at(node));
             r.writers.erase(node);
         }},
    };
    const int plugs = 2 * static_cast<int>(input::PadSet::kPads) + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({});
        for (int i = 0; i < plugs; ++i) {
            const std::string pad = plug(std::string(c.name).substr(0, 4) + std::to_string(i));
            tellWatch("+" + pad);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 1; }, 5000)) << i;
            write(pad, report({abs(ABS_HAT0Y, 1)}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return arrows().size() == 1; }, 5000))
                << "pad " << i << " pressed nothing";
            c.pull(*this, pad);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pads->opened() == 0; }, 5000)) << i;
            pressed.clear();
        }
        pads.reset();
    }
}

// A pad steers only while the window is active, the player at it: pushed while another window
// is, it neither resumes the held line nor presses "Continue", and a direction held as the
// player comes back presses nothing until it is pushed again.
TEST_F(PadReader, APadSteersOnlyWhileTheWindowIsActive) {
    WindowGame<ScriptedRandom> g;
    QWidget other;
    auto goAway = [&] {
        other.show();
        other.activateWindow();
        return QTest::qWaitFor([&] { return !g.window.isActiveWindow(); }, 5000);
    };
    const std::string pad = plug("event7");
    g.toolkit.lookForPads(
        [&](Pads::Handler handler) { pads = makePads({pad}, std::move(handler)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pads != nullptr; }, 5000));
    // Written, then read to its end: the pad's report has been taken or dropped.
    auto send = [&](std::initializer_list<input_event> changes) {
        write(pad, report(changes));
        return QTest::qWaitFor([&] { return drained(pad); }, 5000);
    };

    ASSERT_TRUE(send({abs(ABS_HAT0X, 1)}));
    ASSERT_EQ(g.playState(), PlayState::Running) << "the pad steers the active window";
    ASSERT_TRUE(goAway());
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::WaitingToResume; }, 5000));
    const GameState held = g.game.state();

    ASSERT_TRUE(send({abs(ABS_HAT0X, 0), abs(ABS_HAT0Y, 1)}));
    ASSERT_TRUE(send({abs(ABS_HAT0Y, 0), abs(ABS_HAT0X, -1)}));
    EXPECT_EQ(g.playState(), PlayState::WaitingToResume) << "pushed while away";
    ASSERT_TRUE(g.activate());
    ASSERT_TRUE(send({abs(ABS_Y, xpadAt(0.1))}));
    EXPECT_EQ(g.playState(), PlayState::WaitingToResume) << "held as the player came back";
    EXPECT_EQ(g.game.state(), held);
    ASSERT_TRUE(send({abs(ABS_HAT0X, 0), abs(ABS_HAT0Y, -1)}));
    EXPECT_EQ(g.playState(), PlayState::Running) << "pushed again";
    EXPECT_EQ(g.game.state().direction, kUp);

    for (int tick = 0; tick < kRows && g.playState() == PlayState::Running; ++tick) {
        g.fireTick();
    }
    ASSERT_EQ(g.playState(), PlayState::Crashed);
    ASSERT_TRUE(goAway());
    ASSERT_TRUE(send({key(BTN_SOUTH, 1)}));
    ASSERT_TRUE(send({key(BTN_SOUTH, 0)}));
    EXPECT_EQ(g.playState(), PlayState::Crashed) << "the button pressed while away";
    ASSERT_TRUE(g.activate());
    ASSERT_TRUE(send({key(BTN_SOUTH, 1)}));
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart) << "the button pressed back at the window";
}

}  // namespace
}  // namespace grevo::testing
