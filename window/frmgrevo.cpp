// The game's one window and its controls.
#include "frmgrevo.h"

#include <QFontMetrics>
#include <QIcon>
#include <algorithm>

#include "game.h"
#include "layout.h"
#include "numberlabel.h"

namespace grevo {

namespace {

// "Arial Black" where it is installed; otherwise Lato's black italic, which the set-up installs,
// keeps the same heavy look on every machine; where neither is, the system's heavy italic sans.
QFont labelFont(int pixels) {
    QFont font;
    font.setFamilies({"Arial Black", "Lato"});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont& font, const QSize& box, const QStringList& captions) {
    const QFontMetrics metrics(font);
    if (metrics.height() > box.height()) {
        return false;
    }
    return std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
        // The ink of an italic face leans past its advance; it must fit as well.
        return metrics.horizontalAdvance(caption) <= box.width() &&
               metrics.boundingRect(caption).width() <= box.width();
    });
}

// The label's face at its size, or a smaller size where a wider face than the two chosen ones
// stands in (DejaVu's is) and would clip one of the captions the label shows.
QFont fittedLabelFont(int pixels, const QSize& box, const QStringList& captions) {
    QFont font = labelFont(pixels);
    while (font.pixelSize() > 1 && !fits(font, box, captions)) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// in: also, the captions play sets on the label besides the one it opens with.
template <typename LabelType = QLabel>
QLabel* makeLabel(QWidget* parent, const windowlayout::LabelLayout& look,
                  std::initializer_list<std::string_view> also = {}) {
    auto* label = new LabelType(toQString(look.caption), parent);
    label->setObjectName(toQString(look.name));
    label->setGeometry(toQRect(look.rect));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toQColor(windowlayout::kBackground));
    palette.setColor(QPalette::WindowText, toQColor(look.colour));
    label->setPalette(palette);
    QStringList captions{label->text()};
    for (const std::string_view caption : also) {
        captions.append(toQString(caption));
    }
    label->setFont(fittedLabelFont(look.fontPixels, label->size(), captions));
    const Qt::Alignment across =
        look.align == windowlayout::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    label->setVisible(look.shown);
    return label;
}

// A score of six digits and a level of three, hours of play away, still fit.
constexpr std::string_view kWidestScore = " 999999";
constexpr std::string_view kWidestLevel = " 999";

}  // namespace

frmgrevo::frmgrevo() {
    setObjectName("frmgrevo");
    setWindowTitle("Grevo");
    setWindowIcon(QIcon(":/grevo/grevo.ico"));
    setFixedSize(toQSize(windowlayout::kClientSize));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(windowlayout::kBackground));
    setPalette(palette);

    using namespace windowlayout;
    lbl1_ = new CellGrid(this);
    lblotsikko_ = makeLabel(this, kLblotsikko);
    lblcopy_ = makeLabel(this, kLblcopy);
    lblwritten_ = makeLabel(this, kLblwritten);
    lblscore1_ = makeLabel(this, kLblscore1);
    lblscore2_ = makeLabel<NumberLabel>(this, kLblscore2, {kWidestScore});
    lbllevel1_ = makeLabel(this, kLbllevel1);
    lbllevel2_ = makeLabel<NumberLabel>(this, kLbllevel2, {kWidestLevel});
    lblohje_ = makeLabel(this, kLblohje, {kResumeMessage, kPauseMessage});
    pic1_ = new KeySurface(this);
    cmd1_ = new QPushButton(toQString(kCmd1Caption), this);
    cmd1_->setObjectName("Cmd1");
    cmd1_->setGeometry(toQRect(windowlayout::kCmd1));
    cmd1_->hide();
    pic1_->setFocus(Qt::OtherFocusReason);
}

QLabel& frmgrevo::label(Label which) const {
    switch (which) {
        case Label::Lblscore1:
            return *lblscore1_;
        case Label::Lblscore2:
            return *lblscore2_;
        case Label::Lbllevel1:
            return *lbllevel1_;
        case Label::Lbllevel2:
            return *lbllevel2_;
        case Label::Lblohje:
            break;
    }
    return *lblohje_;
}

}  // namespace grevo
