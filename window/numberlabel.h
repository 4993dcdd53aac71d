// A label for the score and the level. The score changes on every tick, and laying its text out
// anew each time was most of the game's work in play; digits and blanks need no text layout, so
// their glyphs are looked up in the font and drawn as one run.
#pragma once

#include <QLabel>
#include <QRawFont>

namespace grevo {

class NumberLabel final : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRawFont rawFont_;  // made from font() at the first paint after a font change
};

}  // namespace grevo
