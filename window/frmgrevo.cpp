// The game's one window and its controls.
#include "frmgrevo.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <cstdio>

#include "game.h"
#include "iconimages.h"
#include "labelfaces.h"
#include "layout.h"
#include "numberlabel.h"

namespace grevo {

namespace {

// The label as laid out, in the toolkit's face until its own is fitted, and without its caption
// until it is dressed.
template <typename LabelType = QLabel>
QLabel* makeLabel(QWidget* parent, const windowlayout::LabelLayout& look) {
    auto* label = new LabelType(parent);
    label->setObjectName(toQString(look.name));
    label->setGeometry(toQRect(look.rect));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toQColor(windowlayout::kBackground));
    palette.setColor(QPalette::WindowText, toQColor(look.colour));
    label->setPalette(palette);
    const Qt::Alignment across =
        look.align == windowlayout::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    label->setVisible(look.shown);
    return label;
}

// The resource is stored uncompressed (window/CMakeLists.txt), so its bytes are read in place.
QIcon gameIcon() {
    const QResource resource(":/grevo/grevo.ico");
    QIcon icon;
    for (const QImage& image :
         iconImages(QByteArrayView(resource.data(), static_cast<qsizetype>(resource.size())))) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// A score of six digits and a level of three, hours of play away, still fit.
constexpr std::string_view kWidestScore = " 999999";
constexpr std::string_view kWidestLevel = " 999";

// The score and the level repaint only their text when it changes.
bool isNumber(Label label) {
    return label == Label::Lblscore2 || label == Label::Lbllevel2;
}

// out: the captions play sets on the label besides the one it opens with, which its face must
// fit too.
std::vector<std::string_view> alsoShownOn(Label label) {
    switch (label) {
        case Label::Lblscore2:
            return {kWidestScore};
        case Label::Lbllevel2:
            return {kWidestLevel};
        case Label::Lblohje:
            return {kResumeMessage, kPauseMessage};
        case Label::Lblscore1:
        case Label::Lbllevel1:
            break;
    }
    return {};
}

}  // namespace

frmgrevo::frmgrevo(Dressing dressing) {
    setObjectName("frmgrevo");
    setWindowTitle("Grevo");
    setFixedSize(toQSize(windowlayout::kClientSize));
    // The window has one size: a title bar drawn from the hints offers no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(windowlayout::kBackground));
    setPalette(palette);

    using namespace windowlayout;
    lbl1_ = new CellGrid(this);
    lblotsikko_ = makeLabel(this, kLblotsikko);
    lblcopy_ = makeLabel(this, kLblcopy);
    lblwritten_ = makeLabel(this, kLblwritten);
    unfitted_ = {{lblotsikko_, &kLblotsikko, {}, toQString(kLblotsikko.caption)},
                 {lblcopy_, &kLblcopy, {}, toQString(kLblcopy.caption)},
                 {lblwritten_, &kLblwritten, {}, toQString(kLblwritten.caption)}};
    for (Label which : kPlayLabels) {
        const LabelLayout& look = layoutOf(which);
        QLabel* made = isNumber(which) ? makeLabel<NumberLabel>(this, look) : makeLabel(this, look);
        labels_[static_cast<std::size_t>(which)] = made;
        unfitted_.push_back({made, &look, alsoShownOn(which), toQString(look.caption)});
    }
    pic1_ = new KeySurface(this);
    cmd1_ = new QPushButton(this);
    cmd1_->setObjectName("Cmd1");
    cmd1_->setGeometry(toQRect(windowlayout::kCmd1));
    cmd1_->hide();
    pic1_->setFocus(Qt::OtherFocusReason);
    if (dressing == Dressing::Now) {
        dress();
        return;
    }
    for (const Unfitted& face : unfitted_) {
        face.label->installEventFilter(this);
    }
}

void frmgrevo::paintEvent(QPaintEvent* /*event*/) {
    if (!unfitted_.empty() && !dressingQueued_) {
        // After this paint has gone out, as the next event.
        dressingQueued_ = true;
        QMetaObject::invokeMethod(this, &frmgrevo::dress, Qt::QueuedConnection);
    }
}

// Qt's own title bar on Wayland (where the compositor draws none) offers maximize whatever the
// hints; the compositor would then throw the window into a corner of the screen. It is taken back
// as soon as the event loop is free.
void frmgrevo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

// Until its face is fitted a label shows its background alone.
bool frmgrevo::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == QEvent::Paint || QWidget::eventFilter(watched, event);
}

void frmgrevo::dress() {
    setWindowIcon(gameIcon());
    // Hidden until the first crash, long after the first frame.
    cmd1_->setText(toQString(windowlayout::kCmd1Caption));
    if (labelFaceMissing()) {
        std::fputs("grevo: no font is installed, so the window's captions cannot be drawn\n",
                   stderr);
    }
    for (const Unfitted& face : unfitted_) {
        QStringList captions{toQString(face.look->caption)};
        for (const std::string_view caption : face.also) {
            captions.append(toQString(caption));
        }
        face.label->setFont(fittedLabelFont(face.look->fontPixels, face.label->size(), captions));
        face.label->setText(face.caption);
        face.label->removeEventFilter(this);
        face.label->update();
    }
    unfitted_.clear();
}

void frmgrevo::setCaption(Label which, const QString& caption) {
    QLabel& shown = label(which);
    const auto waiting = std::find_if(unfitted_.begin(), unfitted_.end(),
                                      [&](const Unfitted& face) { return face.label == &shown; });
    if (waiting != unfitted_.end()) {
        waiting->caption = caption;
    } else {
        shown.setText(caption);
    }
}

QString frmgrevo::caption(Label which) const {
    const QLabel& shown = label(which);
    const auto waiting = std::find_if(unfitted_.begin(), unfitted_.end(),
                                      [&](const Unfitted& face) { return face.label == &shown; });
    return waiting != unfitted_.end() ? waiting->caption : shown.text();
}

QLabel& frmgrevo::label(Label which) const {
    return *labels_[static_cast<std::size_t>(which)];
}

}  // namespace grevo
