// Starting where the platform or its window cannot be had.
#include "startupwatch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "startupfailure.h"

namespace grevo {

namespace {

// A message handler is a plain function, so what it needs lives here for the start-up's length.
struct Watch {
    Surroundings surroundings;
    std::vector<QtMessage> messages;
    QtMessageHandler previous = nullptr;
    // Standard error as it was, and the file that stands in for it while the platform starts.
    int standardError = -1;
    int held = -1;
};
Watch watch;

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Puts standard error back; out: what was written to it meanwhile.
std::string restoreStandardError() {
    std::string text;
    if (watch.held < 0) {
        return text;
    }
    std::fflush(stderr);
    dup2(watch.standardError, STDERR_FILENO);
    close(watch.standardError);
    lseek(watch.held, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(watch.held, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(watch.held);
    watch.held = -1;
    return text;
}

// What libwayland and the platform plugins write straight to standard error goes to a file of
// its own, so that a failure can be told in one line.
void holdStandardError() {
    std::fflush(stderr);
    watch.standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    watch.held = memfd_create("grevo-startup", MFD_CLOEXEC);
    if (watch.standardError < 0 || watch.held < 0 || dup2(watch.held, STDERR_FILENO) < 0) {
        if (watch.held >= 0) {
            close(watch.held);
        }
        watch.held = -1;
    }
}

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // Messages without a category are in Qt's "default" one when they are written out.
        watch.messages.push_back({type, context.category != nullptr ? context.category : "default",
                                  message.toStdString()});
        return;
    }
    restoreStandardError();
    const std::string line =
        "grevo: " +
        startupFailure(watch.messages, message.toStdString(),
                       QGuiApplication::platformName().toStdString(), watch.surroundings) +
        "\n";
    writeAll(STDERR_FILENO, line.data(), line.size());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void watchStartup(int argc, char** argv) {
    watch.surroundings = surroundingsOf(argc, argv);
    holdStandardError();
    watch.previous = qInstallMessageHandler(startupMessages);
}

void platformStarted() {
    const std::string held = restoreStandardError();
    writeAll(STDERR_FILENO, held.data(), held.size());
}

void endStartupWatch() {
    qInstallMessageHandler(watch.previous);
    for (const QtMessage& message : watch.messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (watch.previous != nullptr) {
            watch.previous(message.type, context, QString::fromStdString(message.text));
        }
    }
    watch.messages.clear();
}

}  // namespace grevo
