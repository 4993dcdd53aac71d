// The game's one window and its controls, laid out as they stand when it opens.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "cellgrid.h"
#include "keysurface.h"
#include "toolkit.h"

namespace grevo {

// The controls keep a kind prefix and a short name; "frm" is the kind prefix of a form (window).
class frmgrevo final : public QWidget {
  public:
    frmgrevo();

    // The labels whose caption or visibility play changes.
    QLabel& label(Label which) const;
    QLabel& Lblotsikko() const { return *lblotsikko_; }
    QLabel& Lblcopy() const { return *lblcopy_; }
    QLabel& Lblwritten() const { return *lblwritten_; }
    CellGrid& lbl1() const { return *lbl1_; }
    KeySurface& Pic1() const { return *pic1_; }
    QPushButton& Cmd1() const { return *cmd1_; }

  private:
    // Children are created from the bottom of the stack up: later ones are drawn over earlier
    // ones, and Pic1 comes before Cmd1 in the tab order.
    CellGrid* lbl1_;
    QLabel* lblotsikko_;
    QLabel* lblcopy_;
    QLabel* lblwritten_;
    QLabel* lblscore1_;
    QLabel* lblscore2_;
    QLabel* lbllevel1_;
    QLabel* lbllevel2_;
    QLabel* lblohje_;
    KeySurface* pic1_;
    QPushButton* cmd1_;
};

}  // namespace grevo
