#include "app/shell/window_cascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace nettora {

void cascadeWithin(QMdiArea& area)
{
    const QSize room = area.viewport()->size();
    int step = 0;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        if (sub->isMaximized() || sub->isShaded())
            sub->showNormal();
        const int offset = step * sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->move(std::max(0, std::min(offset, room.width() - sub->width())),
            std::max(0, std::min(offset, room.height() - sub->height())));
        ++step;
    }
}

} // namespace nettora
