// A step put off until a window is first on the screen.
#include "afterexpose.h"

#include <QEvent>
#include <QObject>

namespace grevo {

namespace {

class FirstExpose final : public QObject {
  public:
    FirstExpose(QWindow& window, std::function<void()> step)
        : QObject(&window), window_(window), step_(std::move(step)) {
        window.installEventFilter(this);
    }

  protected:
    // The expose is drawn before the step: the step waits for the event loop's next turn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
            window_.removeEventFilter(this);
            QMetaObject::invokeMethod(&window_, std::move(step_), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

  private:
    QWindow& window_;
    std::function<void()> step_;
};

}  // namespace

void afterFirstExpose(QWindow& window, std::function<void()> step) {
    if (window.isExposed()) {
        QMetaObject::invokeMethod(&window, std::move(step), Qt::QueuedConnection);
        return;
    }
    new FirstExpose(window, std::move(step));
}

}  // namespace grevo
