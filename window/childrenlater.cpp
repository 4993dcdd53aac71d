// A window mapped before its children are shown.
#include "childrenlater.h"

#include <QPointer>
#include <QWidget>

namespace grevo {

void showBeforeChildren(QWidget& window, const std::function<void()>& show) {
    // Read before any child is hidden, since hiding can move the focus.
    const QPointer<QWidget> focus = window.focusWidget();
    QList<QWidget*> heldBack;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisible() would be false for every child of an unshown window; isHidden() spares only
        // those hidden explicitly, which must stay hidden afterwards.
        if (!child->isWindow() && !child->isHidden()) {
            child->hide();
            heldBack.append(child);
        }
    }
    show();
    for (QWidget* child : heldBack) {
        child->show();
    }
    // Null where nothing had the focus, or its widget was deleted meanwhile.
    if (focus != nullptr) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace grevo
