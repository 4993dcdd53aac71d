// What the pads say in their logging category, caught for the tests of the desktop's pads.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <string>
#include <vector>

namespace grevo::testing {

// While it lives, the rules are `rules` and every message said is kept in `said` as
// "category: text" instead of written out.
class PadLog {
  public:
    explicit PadLog(const char* rules) : before_(qInstallMessageHandler(keep)) {
        said().clear();
        QLoggingCategory::setFilterRules(rules);
    }
    ~PadLog() {
        QLoggingCategory::setFilterRules("");
        qInstallMessageHandler(before_);
    }
    PadLog(const PadLog&) = delete;
    PadLog& operator=(const PadLog&) = delete;

    static std::vector<std::string>& said() {
        static std::vector<std::string> lines;
        return lines;
    }

  private:
    static void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
        said().push_back(std::string(context.category) + ": " + message.toStdString());
    }

    QtMessageHandler before_;
};

}  // namespace grevo::testing
