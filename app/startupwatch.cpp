// Starting where the platform or its window cannot be had.
#include "startupwatch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace grevo {

namespace {

// A message handler is a plain function: it finds the watch here.
StartupWatch* current = nullptr;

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

}  // namespace

StartupWatch::StartupWatch(int argc, char** argv) : surroundings_(surroundingsOf(argc, argv)) {
    current = this;
    holdStandardError();
    previous_ = qInstallMessageHandler(onMessage);
}

StartupWatch::~StartupWatch() {
    const std::string held = restoreStandardError();
    writeAll(STDERR_FILENO, held.data(), held.size());
    qInstallMessageHandler(previous_);
    current = nullptr;
    for (const QtMessage& message : messages_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previous_ != nullptr) {
            previous_(message.type, context, QString::fromStdString(message.text));
        }
    }
}

std::unique_ptr<QApplication> StartupWatch::startPlatform(int& argc, char** argv) {
    auto app = std::make_unique<QApplication>(argc, argv);
    const std::string held = restoreStandardError();
    writeAll(STDERR_FILENO, held.data(), held.size());
    return app;
}

std::string StartupWatch::restoreStandardError() {
    std::string text;
    if (held_ < 0) {
        return text;
    }
    std::fflush(stderr);
    dup2(standardError_, STDERR_FILENO);
    close(standardError_);
    lseek(held_, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(held_, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(held_);
    held_ = -1;
    return text;
}

// What libwayland and the platform plugins write straight to standard error goes to a file of
// its own, so that a failure can be told in one line.
void StartupWatch::holdStandardError() {
    std::fflush(stderr);
    standardError_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    held_ = memfd_create("grevo-startup", MFD_CLOEXEC);
    if (standardError_ < 0 || held_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        if (held_ >= 0) {
            close(held_);
        }
        held_ = -1;
    }
}

void StartupWatch::onMessage(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    StartupWatch& watch = *current;
    if (type != QtFatalMsg) {
        // Messages without a category are in Qt's "default" one when they are written out.
        watch.messages_.push_back({type, context.category != nullptr ? context.category : "default",
                                   message.toStdString()});
        return;
    }
    watch.restoreStandardError();
    const std::string line =
        startupFailure(watch.messages_, message.toStdString(),
                       QGuiApplication::platformName().toStdString(), watch.surroundings_);
    writeAll(STDERR_FILENO, line.data(), line.size());
    std::_Exit(kStartupFailureStatus);
}

}  // namespace grevo
