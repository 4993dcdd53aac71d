// Draws the score caption as the game's own window draws it, offscreen, for every score from 0 to
// the one named on the command line, and writes them one below the other as a binary PPM on
// standard output: the pictures a screenshot's caption is read against.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frmgrevo.h"
#include "numbertext.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int highest = argc == 2 ? std::atoi(argv[1]) : -1;
    if (highest < 0) {
        std::fputs("usage: score_captions HIGHEST-SCORE\n", stderr);
        return 2;
    }
    grevo::frmgrevo window;
    QLabel& label = window.label(grevo::Label::Lblscore2);
    label.show();
    const QSize size = label.size();
    QImage sheet(size.width(), size.height() * (highest + 1), QImage::Format_RGB888);
    for (int score = 0; score <= highest; ++score) {
        label.setText(QString::fromStdString(grevo::numberText(score)));
        const QImage caption = label.grab().toImage().convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y) {
            std::copy_n(caption.constScanLine(y), size.width() * 3,
                        sheet.scanLine(score * size.height() + y));
        }
    }
    std::printf("P6\n%d %d\n255\n", sheet.width(), sheet.height());
    for (int y = 0; y < sheet.height(); ++y) {
        std::fwrite(sheet.constScanLine(y), 3, sheet.width(), stdout);
    }
    return 0;
}
