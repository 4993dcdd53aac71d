// Nothing the platform says while the start-up is watched is lost once the start succeeds: what
// it writes straight to standard error comes out as soon as the platform has started, and Qt's
// own messages when the watch ends, each once. The test's standard error is a file it reads back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "startupwatch.h"

namespace grevo::testing {
namespace {

constexpr std::string_view kWrittenStraight = "written straight to standard error\n";
constexpr std::string_view kThroughStdio = "written through stdio\n";
constexpr std::string_view kAfterTheStart = "written after the start\n";
constexpr std::string_view kQtMessage = "said through Qt";

void writeOut(std::string_view text) {
    ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Speaks as a platform's libraries do, from inside the application's start.
void speakWhileStarting() {
    writeOut(kWrittenStraight);
    std::fputs(kThroughStdio.data(), stderr);
    qWarning("%s", kQtMessage.data());
}
Q_COREAPP_STARTUP_FUNCTION(speakWhileStarting)

// Standard error turned into a file for as long as it lives.
class CapturedStandardError {
  public:
    CapturedStandardError()
        : file_(memfd_create("captured-stderr", MFD_CLOEXEC)),
          original_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
        std::fflush(stderr);
        dup2(file_, STDERR_FILENO);
    }
    ~CapturedStandardError() {
        dup2(original_, STDERR_FILENO);
        close(original_);
        close(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string text() const {
        std::fflush(stderr);
        std::string all;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = pread(file_, buffer, sizeof buffer, at);
            if (got <= 0) {
                return all;
            }
            all.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

  private:
    int file_;
    int original_;
};

std::size_t occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(StartupWatch, WhatThePlatformSaysWhileWatchedComesOutAfterASuccessfulStart) {
    setenv("XDG_RUNTIME_DIR", ::testing::TempDir().c_str(), 1);
    std::string said;
    {
        const CapturedStandardError captured;
        std::string program = "grevo", option = "-platform", platform = "offscreen";
        char* argv[] = {program.data(), option.data(), platform.data(), nullptr};
        int argc = 3;
        std::unique_ptr<QApplication> app;
        {
            StartupWatch watch(argc, argv);
            app = watch.startPlatform(argc, argv);
            ASSERT_EQ(QCoreApplication::instance(), app.get());
            writeOut(kAfterTheStart);
        }
        said = captured.text();
    }
    for (const std::string_view part :
         {kWrittenStraight, kThroughStdio, kAfterTheStart, kQtMessage}) {
        EXPECT_EQ(occurrences(said, part), 1U) << part << " in:\n" << said;
    }
    // The platform's own writes come out as soon as it has started, Qt's messages at the end.
    EXPECT_LT(said.find(kWrittenStraight), said.find(kAfterTheStart)) << said;
    EXPECT_LT(said.find(kAfterTheStart), said.find(kQtMessage)) << said;
}

}  // namespace
}  // namespace grevo::testing
