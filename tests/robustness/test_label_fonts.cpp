// The labels keep their heavy italic look where "Arial Black" is missing, and every caption the
// game can show fits its label, at every screen scale and in whatever heavy italic face stands in.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <iostream>
#include <vector>

#include "game.h"
#include "window_game.h"

namespace grevo::robustness {
namespace {

std::vector<QLabel*> allLabels(const frmgrevo& w) {
    return {&w.Lblotsikko(),
            &w.Lblcopy(),
            &w.Lblwritten(),
            &w.label(Label::Lblscore1),
            &w.label(Label::Lblscore2),
            &w.label(Label::Lbllevel1),
            &w.label(Label::Lbllevel2),
            &w.label(Label::Lblohje)};
}

// Invariant: every label is drawn in a black or bold italic sans face: "Arial Black" where it is
// installed, otherwise Lato, which the set-up installs, and where neither is, the system's own.
TEST(LabelFonts, EveryLabelHasAHeavyItalicFace) {
    testing::WindowGame<> live;
    const QStringList families = QFontDatabase::families();
    for (QLabel* label : allLabels(live.window)) {
        const QFontInfo info = label->fontInfo();
        EXPECT_TRUE(info.italic()) << label->objectName().toStdString();
        EXPECT_GE(info.weight(), QFont::Bold) << label->objectName().toStdString();
        EXPECT_FALSE(info.family().contains("Serif")) << info.family().toStdString();
        if (families.contains("Arial Black")) {
            EXPECT_EQ(info.family(), "Arial Black") << label->objectName().toStdString();
        } else if (families.contains("Lato")) {
            EXPECT_EQ(info.family(), "Lato") << label->objectName().toStdString();
        }
    }
}

// Invariant: each caption a label can show, the longest message and the widest score and level
// included, fits the label's width and height in the label's font.
TEST(LabelFonts, NoCaptionIsClipped) {
    testing::WindowGame<> live;
    const frmgrevo& w = live.window;
    const std::vector<std::pair<QLabel*, QString>> captions{
        {&w.Lblotsikko(), w.Lblotsikko().text()},
        {&w.Lblcopy(), w.Lblcopy().text()},
        {&w.Lblwritten(), w.Lblwritten().text()},
        {&w.label(Label::Lblscore1), "Score :"},
        {&w.label(Label::Lblscore2), " 100000"},
        {&w.label(Label::Lbllevel1), "Level :"},
        {&w.label(Label::Lbllevel2), " 100"},
        {&w.label(Label::Lblohje), QString::fromUtf8(kStartMessage.data())},
        {&w.label(Label::Lblohje), QString::fromUtf8(kResumeMessage.data())},
        {&w.label(Label::Lblohje), QString::fromUtf8(kPauseMessage.data())},
    };
    for (const auto& [label, caption] : captions) {
        const QFontMetrics metrics(label->font());
        const int advance = metrics.horizontalAdvance(caption);
        // The ink of an italic face leans past its advance; that must fit as well.
        const QRect ink = metrics.boundingRect(caption);
        std::cout << label->objectName().toStdString() << " \"" << caption.toStdString()
                  << "\": advance " << advance << ", ink " << ink.left() << ".." << ink.right()
                  << ", height " << metrics.height() << " in " << label->width() << " x "
                  << label->height() << '\n';
        EXPECT_LE(advance, label->width()) << caption.toStdString();
        EXPECT_LE(ink.width(), label->width()) << caption.toStdString();
        EXPECT_LE(metrics.height(), label->height()) << caption.toStdString();
    }
}

}  // namespace
}  // namespace grevo::robustness
