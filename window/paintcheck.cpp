// Whether the window system lets the window be painted at all, asked before it is shown.
#include "paintcheck.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace grevo {

std::optional<std::string> paintingRefused(QWidget& window) {
    window.winId();
    QWindow* native = window.windowHandle();
    if (native == nullptr) {
        return "the window system made no window";
    }
    // Where Qt has no image format for the screen's pixels, every paint of the window fails with
    // a warning and the window stays black; one small paint of a store of the test's own shows it.
    QBackingStore probe(native);
    probe.resize(QSize(1, 1));
    probe.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = probe.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    probe.endPaint();
    if (paintable) {
        return std::nullopt;
    }
    const QScreen* screen = native->screen();
    return "cannot draw on this display: Qt has no image format for its " +
           std::to_string(screen != nullptr ? screen->depth() : 0) + "-bit colour on " +
           QGuiApplication::platformName().toStdString();
}

}  // namespace grevo
