// The game's one window and its controls.
#include "frmgrevo.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "game.h"
#include "layout.h"
#include "numberlabel.h"
#include "placement.h"
#include "x11frame.h"

namespace grevo {

namespace {

// "Arial Black" where it is installed; otherwise Lato's black italic, which the set-up installs,
// keeps the same heavy look on every machine.
QFont labelFont(int pixels) {
    QFont font;
    font.setFamilies({"Arial Black", "Lato"});
    font.setWeight(QFont::Black);
    font.setItalic(true);
    font.setPixelSize(pixels);
    return font;
}

template <typename LabelType = QLabel>
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  const QColor& textColour, int fontPixels, Qt::Alignment alignment, bool shown) {
    auto* label = new LabelType(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, layout::kBackground);
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    label->setFont(labelFont(fontPixels));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setVisible(shown);
    return label;
}

}  // namespace

frmgrevo::frmgrevo() {
    setObjectName("frmgrevo");
    setWindowTitle("Grevo");
    setWindowIcon(QIcon(":/grevo/grevo.ico"));
    setFixedSize(layout::kClientSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, layout::kBackground);
    setPalette(palette);

    using namespace layout;
    lbl1_ = new CellGrid(this);
    lblotsikko_ = makeLabel(this, "Lblotsikko", "GREVO", kLblotsikko, kYellow, kTitlePixels,
                            Qt::AlignHCenter, true);
    lblcopy_ = makeLabel(this, "Lblcopy", QString::fromUtf8("\u00a9 Grevo team"), kLblcopy,
                         kCreditRed, kMessagePixels, Qt::AlignLeft, true);
    lblwritten_ = makeLabel(this, "Lblwritten", "Made by the Grevo team", kLblwritten, kCreditRed,
                            kMessagePixels, Qt::AlignLeft, true);
    lblscore1_ = makeLabel(this, "Lblscore1", "Score :", kLblscore1, kYellow, kScorePixels,
                           Qt::AlignLeft, false);
    lblscore2_ = makeLabel<NumberLabel>(this, "Lblscore2", " 0", kLblscore2, kYellow, kScorePixels,
                                        Qt::AlignLeft, false);
    lbllevel1_ = makeLabel(this, "Lbllevel1", "Level :", kLbllevel1, kYellow, kScorePixels,
                           Qt::AlignLeft, false);
    lbllevel2_ = makeLabel<NumberLabel>(this, "Lbllevel2", " 1", kLbllevel2, kYellow, kScorePixels,
                                        Qt::AlignLeft, false);
    lblohje_ = makeLabel(this, "Lblohje", QString::fromUtf8(kStartMessage.data()), kLblohje,
                         kOrange, kMessagePixels, Qt::AlignHCenter, true);
    pic1_ = new KeySurface(this);
    cmd1_ = new QPushButton("Continue", this);
    cmd1_->setObjectName("Cmd1");
    cmd1_->setGeometry(kCmd1);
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

void frmgrevo::centreOnScreen() {
    // A Wayland compositor places its windows itself and tells no client where they are.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        return;
    }
    // Under an X11 window manager the frame is known only once it has been asked for; where it
    // cannot be, the client area stands for the whole window.
    const QMargins frame = frameExtentsBeforeMapping(*this).value_or(QMargins());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect placed = centredFrame(size().grownBy(frame), screen->availableGeometry());
    // The client area's own place, so that the frame lands where it was planned whether or not Qt
    // has learnt the frame's size yet.
    setGeometry(placed.marginsRemoved(frame));
}

}  // namespace grevo
