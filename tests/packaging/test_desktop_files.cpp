// The installed desktop files say what the installed tree and the game hold: the menu entry's keys
// a launcher acts on name the installed program and icon, the metadata's launchable and provides
// name installed files, and its description gives the game's own figures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "playfield.h"
#include "toolkit.h"

namespace grevo {
namespace {

namespace fs = std::filesystem;

fs::path gRoot;  // the installed tree: a scratch root holding usr/

constexpr const char* kUsage = "usage: grevo_desktop_file_tests ROOT";

// out: the keys of the entry's [Desktop Entry] group, by name.
std::map<std::string, std::string> desktopEntry(const fs::path& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[")) {
            inGroup = line == "[Desktop Entry]";
        } else if (const auto equals = line.find('='); inGroup && equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

bool isProgram(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) &&
           (fs::status(path, error).permissions() & fs::perms::others_exec) != fs::perms::none;
}

// out: the installed program a command names, as a desktop finds it: a full path, or a name on
// a PATH of Debian's that holds bin/ and games/; empty where none is installed.
fs::path installedProgram(const std::string& command) {
    if (command.starts_with('/')) {
        const fs::path path = gRoot / command.substr(1);
        return isProgram(path) ? path : fs::path();
    }
    for (const char* folder : {"usr/bin", "usr/games"}) {
        if (isProgram(gRoot / folder / command)) {
            return gRoot / folder / command;
        }
    }
    return {};
}

// out: the icons installed under an icon name in the theme every desktop falls back to.
std::vector<fs::path> installedIcons(const std::string& name) {
    std::vector<fs::path> found;
    const fs::path theme = gRoot / "usr/share/icons/hicolor";
    std::error_code error;
    for (const fs::directory_entry& size : fs::directory_iterator(theme, error)) {
        for (const char* extension : {".png", ".svg"}) {
            const fs::path icon = size.path() / "apps" / (name + extension);
            if (fs::is_regular_file(icon)) {
                found.push_back(icon);
            }
        }
    }
    return found;
}

fs::path entryPath() {
    return gRoot / "usr/share/applications" / GREVO_APP_ID ".desktop";
}

TEST(DesktopEntry, LauncherKeysNameTheInstalledProgramAndIcon) {
    // A launcher starts Exec's program with no terminal, shows Icon from the icon theme, and
    // finds the entry of a running window by StartupWMClass, the class the window carries.
    ASSERT_FALSE(gRoot.empty()) << kUsage;
    ASSERT_TRUE(fs::is_regular_file(entryPath())) << entryPath();
    std::map<std::string, std::string> keys = desktopEntry(entryPath());

    EXPECT_EQ(keys["Terminal"], "false") << "the game opens a window of its own";
    const std::string exec = keys["Exec"];
    const std::string command = exec.substr(0, exec.find(' '));
    EXPECT_NE(installedProgram(command), fs::path()) << "Exec=" << exec << " under " << gRoot;

    const std::string icon = keys["Icon"];
    EXPECT_FALSE(icon.empty() || icon.find('/') != std::string::npos) << "Icon=" << icon;
    EXPECT_FALSE(installedIcons(icon).empty()) << "no icon named " << icon << " in hicolor";
    EXPECT_EQ(keys["StartupWMClass"], entryPath().stem().string());
}

TEST(DesktopEntry, ExecHoldsNoFieldCode) {
    // A launcher replaces a field code (%f, %U, ...) in Exec with files or addresses, and the
    // game takes none: it would end at the first stray argument. Only "%%", a plain "%", may
    // stand in Exec.
    ASSERT_FALSE(gRoot.empty()) << kUsage;
    ASSERT_TRUE(fs::is_regular_file(entryPath())) << entryPath();
    const std::string exec = desktopEntry(entryPath())["Exec"];
    ASSERT_FALSE(exec.empty());
    for (std::size_t at = exec.find('%'); at != std::string::npos; at = exec.find('%', at + 2)) {
        EXPECT_EQ(exec.substr(at, 2), "%%") << "a field code in Exec=" << exec;
    }
}

// What the AppStream metadata says of the application.
struct Metainfo {
    std::vector<std::pair<std::string, std::string>> launchables;  // type, value
    std::vector<std::pair<std::string, std::string>> controls;     // relation, control
    std::vector<std::string> binaries;
    std::string description;  // its text, each run of white space one space
};

Metainfo readMetainfo(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    Metainfo metainfo;
    if (!file.open(QIODevice::ReadOnly)) {
        return metainfo;
    }
    QXmlStreamReader xml(&file);
    QString description;
    int inDescription = 0;
    QString relation;  // the requires, recommends or supports element the reader is in
    while (!xml.atEnd()) {
        xml.readNext();
        const bool relates =
            xml.name() == u"requires" || xml.name() == u"recommends" || xml.name() == u"supports";
        if (xml.isStartElement() && relates) {
            relation = xml.name().toString();
        } else if (xml.isEndElement() && relates) {
            relation.clear();
        } else if (xml.isStartElement() && xml.name() == u"control") {
            metainfo.controls.emplace_back(relation.toStdString(),
                                           xml.readElementText().trimmed().toStdString());
        } else if (xml.isStartElement() && xml.name() == u"description") {
            ++inDescription;
        } else if (xml.isEndElement() && xml.name() == u"description") {
            --inDescription;
        } else if (xml.isStartElement() && xml.name() == u"launchable") {
            const std::string type = xml.attributes().value("type").toString().toStdString();
            metainfo.launchables.emplace_back(type, xml.readElementText().trimmed().toStdString());
        } else if (xml.isStartElement() && xml.name() == u"binary") {
            metainfo.binaries.push_back(xml.readElementText().trimmed().toStdString());
        } else if (xml.isCharacters() && inDescription > 0) {
            description += xml.text().toString() + u' ';
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    metainfo.description = description.simplified().toStdString();
    return metainfo;
}

fs::path metainfoPath() {
    return gRoot / "usr/share/metainfo" / GREVO_APP_ID ".metainfo.xml";
}

TEST(Metainfo, LaunchableAndProvidesNameInstalledFiles) {
    // A software centre starts the application through the desktop entry the launchable names,
    // and finds it by the program it provides.
    ASSERT_FALSE(gRoot.empty()) << kUsage;
    const Metainfo metainfo = readMetainfo(metainfoPath());
    ASSERT_FALSE(metainfo.launchables.empty()) << metainfoPath();
    for (const auto& [type, value] : metainfo.launchables) {
        EXPECT_EQ(type, "desktop-id");
        EXPECT_TRUE(fs::is_regular_file(gRoot / "usr/share/applications" / value))
            << "no installed desktop entry " << value;
    }
    ASSERT_FALSE(metainfo.binaries.empty());
    for (const std::string& binary : metainfo.binaries) {
        EXPECT_NE(installedProgram(binary), fs::path()) << "no installed program " << binary;
    }
}

TEST(Metainfo, ControlsAreTheOnesThePlayerSteersWith) {
    // A software centre offers the game to a device by its controls: the keyboard plays every
    // part of it, a gamepad on the desktop and in a tab, touch in a tab; nothing is required,
    // since each alone plays, and no other control is claimed.
    ASSERT_FALSE(gRoot.empty()) << kUsage;
    std::vector<std::pair<std::string, std::string>> controls =
        readMetainfo(metainfoPath()).controls;
    std::sort(controls.begin(), controls.end());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"recommends", "keyboard"},
        {"supports", "gamepad"},
        {"supports", "touch"},
    };
    EXPECT_EQ(controls, expected) << metainfoPath();
}

TEST(Metainfo, DescriptionGivesTheGamesOwnFigures) {
    // The field's size, the tick and a level's length as the game has them, and no figure
    // beside them that the game does not back.
    ASSERT_FALSE(gRoot.empty()) << kUsage;
    const std::string text = readMetainfo(metainfoPath()).description;
    ASSERT_FALSE(text.empty()) << metainfoPath();
    const auto n = [](auto value) { return std::to_string(value); };
    const int tickMs = static_cast<int>(intervalOf(Timer::Tmr2).count());
    const std::vector<std::pair<std::string, std::vector<int>>> figures = {
        {n(kColumns) + " by " + n(kRows) + " cells", {kColumns, kRows}},
        {"every " + n(tickMs) + " milliseconds", {tickMs}},
        {"Every " + n(kLevelLength) + " cells complete a level", {kLevelLength}},
    };
    std::vector<int> backed;
    for (const auto& [phrase, numbers] : figures) {
        EXPECT_NE(text.find(phrase), std::string::npos) << "\"" << phrase << "\" in: " << text;
        backed.insert(backed.end(), numbers.begin(), numbers.end());
    }
    std::vector<int> given;
    const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QRegularExpressionMatch& match : number.globalMatch(QString::fromStdString(text))) {
        given.push_back(match.captured().toInt());
    }
    EXPECT_EQ(given, backed) << text;
}

}  // namespace
}  // namespace grevo

// Usage: grevo_desktop_file_tests ROOT. Without it the tests can be listed but not run.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc == 2) {
        grevo::gRoot = argv[1];
    }
    return RUN_ALL_TESTS();
}
