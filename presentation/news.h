// What a screen reader hears of the game, for a front end that has one to tell (the page's live
// region): one line, made from what the game shows through its toolkit calls and told once an
// event's calls are all carried out. It tells the message, the level where it newly shows with a
// message, and a crash with the score and "Continue"; while the line runs it is silent.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit.h"

namespace grevo {

class News {
  public:
    // out: the labels as the layout has them at load, "Continue" hidden; a line is due.
    News();

    // The game's calls, as the toolkit carries them out.
    void setCaption(Label label, std::string_view text);
    void setLabelVisible(Label label, bool visible);
    void setButtonVisible(bool visible);

    // Called once an event has run to its end. out: the line to tell, where something that can
    // change it changed since the last call and the line differs from the last one told; else
    // nothing, as at every tick of a running line.
    std::optional<std::string> take();

  private:
    // out: the label's caption where it is shown, else "".
    std::string_view shown(Label label) const;
    std::string line();

    struct Shown {
        std::string caption;
        bool visible = false;
    };
    std::array<Shown, kPlayLabels.size()> labels_;
    bool button_ = false;
    // The level as the last line found it: it is told with a message only when it has changed.
    std::string level_;
    std::string told_;
    bool due_ = true;
};

}  // namespace grevo
