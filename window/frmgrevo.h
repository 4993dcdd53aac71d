// The game's one window and its controls, laid out as they stand when it opens.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string_view>
#include <vector>

#include "cellgrid.h"
#include "keysurface.h"
#include "toolkit.h"
#include "windowlayout.h"

namespace grevo {

// The controls keep a kind prefix and a short name; "frm" is the kind prefix of a form (window).
class frmgrevo final : public QWidget {
  public:
    // When the window gets what its first frame need not wait for, the labels' faces (loading the
    // system's fonts takes some milliseconds), their captions (the first caption a label takes
    // starts Qt's accessibility bridge, which connects to the session bus, or launches one where
    // none is named) and its icon (decoding it, one more): at once, or just after the window's
    // first frame has been drawn, so that none of them holds that frame back. Until then the
    // labels show their background alone, and the window manager its own icon.
    enum class Dressing { Now, AfterFirstFrame };

    explicit frmgrevo(Dressing dressing = Dressing::Now);

    // The labels whose caption or visibility play changes.
    QLabel& label(Label which) const;
    // A label's caption: shown from now on, or once the window is dressed.
    void setCaption(Label which, const QString& caption);
    QString caption(Label which) const;
    QLabel& Lblotsikko() const { return *lblotsikko_; }
    QLabel& Lblcopy() const { return *lblcopy_; }
    QLabel& Lblwritten() const { return *lblwritten_; }
    CellGrid& lbl1() const { return *lbl1_; }
    KeySurface& Pic1() const { return *pic1_; }
    QPushButton& Cmd1() const { return *cmd1_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A label still in the toolkit's face; also, the captions play sets on it besides the one it
    // opens with; and the caption it shows once dressed.
    struct Unfitted {
        QLabel* label;
        const windowlayout::LabelLayout* look;
        std::vector<std::string_view> also;
        QString caption;
    };
    // Gives every label its face, and the window its icon. One line on standard error where there
    // is no font at all.
    void dress();

    // Children are created from the bottom of the stack up: later ones are drawn over earlier
    // ones, and Pic1 comes before Cmd1 in the tab order.
    CellGrid* lbl1_;
    QLabel* lblotsikko_;
    QLabel* lblcopy_;
    QLabel* lblwritten_;
    std::array<QLabel*, kPlayLabels.size()> labels_{};  // by Label
    KeySurface* pic1_;
    QPushButton* cmd1_;
    std::vector<Unfitted> unfitted_;
    bool dressingQueued_ = false;
};

}  // namespace grevo
