// Starting where the platform or its window cannot be had: one line that says what failed and
// exit status 1, instead of Qt's abort with its advice to reinstall the application.
#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "startupfailure.h"

namespace grevo {

// The start-up, watched for as long as the object lives: make it before anything of Qt, with
// the arguments main has, and let it go once the window has been shown. Meanwhile a fatal Qt
// message ends the program with one line on standard error and status 1, and Qt's other
// messages are held back; at the end they go out as usual, the held ones first. One at a time.
class StartupWatch {
  public:
    StartupWatch(int argc, char** argv);
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    // out: the application, with its platform. Whatever the platform's libraries wrote to
    // standard error while it started has gone out after it.
    std::unique_ptr<QApplication> startPlatform(int& argc, char** argv);

  private:
    static void onMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message);
    void holdStandardError();
    // Puts standard error back; out: what was written to it meanwhile.
    std::string restoreStandardError();

    Surroundings surroundings_;
    std::vector<QtMessage> messages_;
    QtMessageHandler previous_ = nullptr;
    // Standard error as it was, and the file that stands in for it while the platform starts.
    int standardError_ = -1;
    int held_ = -1;
};

}  // namespace grevo
