// The browser side of the game: carries out the core's toolkit calls on the page and hands the
// page's events to the core, one at a time.
#pragma once

#include <array>

#include "cellcolour.h"
#include "frontend.h"
#include "game.h"
#include "news.h"
#include "padmapping.h"
#include "playfield.h"
#include "toolkit.h"
#include "webtimer.h"

namespace grevo {

class WebToolkit final : public Toolkit {
  public:
    // Builds the page's controls as the layout has them at load: Tmr1 enabled from now, Tmr2 and
    // Tmr3 disabled, the key surface enabled and holding the focus.
    WebToolkit();
    WebToolkit(const WebToolkit&) = delete;
    WebToolkit& operator=(const WebToolkit&) = delete;

    // Runs the game's Load event, then delivers the page's events to `game` for as long as
    // both live.
    void drive(Game& game);

    void setCellColour(int cell, CellColour colour) override;
    CellColour cellColour(int cell) const override;
    void showCell(int cell) override;
    void setCaption(Label label, std::string_view text) override;
    void setLabelVisible(Label label, bool visible) override;
    void setButtonVisible(bool visible) override;
    void setTimerEnabled(Timer timer, bool enabled) override;
    void setKeySurfaceEnabled(bool enabled) override;

    // The page's events.
    void keyDown(int keyCode, int modifiers);
    void continueClicked();
    void hold();
    void repaintField() const;
    // A pad's sample in the browser's standard layout: `buttons` bit i set while button i is
    // pressed, its axes 0 and 1. `pad` is the pad's index for as long as it is connected. A
    // sample not `taken` (the player is elsewhere) presses nothing.
    void padSampled(int pad, unsigned buttons, double axis0, double axis1, bool taken);
    void padGone(int pad);

    const std::array<CellColour, kCellCount>& cells() const { return cells_; }

  private:
    void onTick();
    void onPauseEnd();
    void paint(int cell) const;
    // Once an event has run to its end: the news, where it has changed.
    void tellNews();
    int controlOf(Label label) const { return labels_[static_cast<std::size_t>(label)]; }

    // The field's state: the page only shows it.
    std::array<CellColour, kCellCount> cells_;
    std::array<int, kPlayLabels.size()> labels_{};  // the page's controls, by Label
    int button_ = 0;
    int keySurface_ = 0;
    bool keySurfaceEnabled_ = true;
    FrontEnd front_;
    WebTimer tmr2_;
    WebTimer tmr3_;
    // The pads' held directions, and whether "Continue" is shown to take a pad's button.
    input::PadSet pads_;
    bool buttonShown_ = false;
    News news_;
};

}  // namespace grevo
