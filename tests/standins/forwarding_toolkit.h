// A toolkit that hands every call on, unchanged, to another: the base of the toolkits that watch
// the game's calls on their way to the window, each overriding only the calls it notes.
#pragma once

#include "toolkit.h"

namespace grevo::testing {

class ForwardingToolkit : public Toolkit {
  public:
    explicit ForwardingToolkit(Toolkit& inner) : inner_(inner) {}

    void setCellColour(int cell, CellColour colour) override { inner_.setCellColour(cell, colour); }
    CellColour cellColour(int cell) const override { return inner_.cellColour(cell); }
    void showCell(int cell) override { inner_.showCell(cell); }
    void setCaption(Label label, std::string_view text) override { inner_.setCaption(label, text); }
    void setLabelVisible(Label label, bool visible) override {
        inner_.setLabelVisible(label, visible);
    }
    void setButtonVisible(bool visible) override { inner_.setButtonVisible(visible); }
    void setTimerEnabled(Timer timer, bool enabled) override {
        inner_.setTimerEnabled(timer, enabled);
    }
    void setKeySurfaceEnabled(bool enabled) override { inner_.setKeySurfaceEnabled(enabled); }

  private:
    Toolkit& inner_;
};

}  // namespace grevo::testing
