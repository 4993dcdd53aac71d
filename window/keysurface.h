// Pic1: the one control that takes the keys. It shows nothing and hands every key press on.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

namespace grevo {

class KeySurface final : public QWidget {
  public:
    using KeyHandler = std::function<void(std::int16_t keyCode, std::int16_t shift)>;

    explicit KeySurface(QWidget* parent);

    void onKeyDown(KeyHandler handler) { handler_ = std::move(handler); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeyHandler handler_;
};

}  // namespace grevo
