// The screen reader's line, from the game's own calls.
#include "news.h"

#include "look.h"

namespace grevo {

namespace {

std::size_t indexOf(Label label) {
    return static_cast<std::size_t>(label);
}

}  // namespace

News::News() {
    for (Label label : kPlayLabels) {
        const look::LabelLook& look = look::lookOf(label);
        labels_[indexOf(label)] = {std::string(look.caption), look.shown};
    }
}

// The score's caption changes at every advance, and is heard only with a crash, which shows
// "Continue": so the tick makes no line due.
void News::setCaption(Label label, std::string_view text) {
    labels_[indexOf(label)].caption = text;
    due_ = due_ || label != Label::Lblscore2;
}

// Every tick shows the score and level labels again: only a change makes a line due.
void News::setLabelVisible(Label label, bool visible) {
    Shown& shown = labels_[indexOf(label)];
    due_ = due_ || shown.visible != visible;
    shown.visible = visible;
}

void News::setButtonVisible(bool visible) {
    due_ = due_ || button_ != visible;
    button_ = visible;
}

std::optional<std::string> News::take() {
    if (!due_) {
        return std::nullopt;
    }
    due_ = false;
    std::string now = line();
    if (now == told_) {
        return std::nullopt;
    }
    told_ = now;
    return now;
}

std::string_view News::shown(Label label) const {
    const Shown& shown = labels_[indexOf(label)];
    return shown.visible ? std::string_view(shown.caption) : std::string_view();
}

std::string News::line() {
    std::string line;
    const auto add = [&line](std::string_view part) {
        if (!line.empty()) {
            line += ' ';
        }
        line += part;
    };
    // "Continue" shows after a crash and only then.
    if (button_) {
        add("Crash! " + std::string(shown(Label::Lblscore1)) +
            std::string(shown(Label::Lblscore2)) + ".");
        add("\"" + std::string(look::kCmd1Caption) + "\" starts a new game.");
    }
    const std::string level =
        std::string(shown(Label::Lbllevel1)) + std::string(shown(Label::Lbllevel2));
    const std::string_view message = shown(Label::Lblohje);
    if (!message.empty()) {
        if (!level.empty() && level != level_) {
            add(level + ".");
        }
        add(message);
    }
    level_ = level;
    return line;
}

}  // namespace grevo
