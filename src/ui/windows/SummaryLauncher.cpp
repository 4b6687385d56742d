#include "ui/windows/SummaryLauncher.h"

#include "ui/windows/SummaryWindow.h"

#include "core/support/WindowPlacement.h"

#include <QPointer>
#include <QScreen>

#include <array>

namespace tarvelin {

namespace {

std::array<QPointer<SummaryWindow>, kReportKindCount>& openWindows() {
    static std::array<QPointer<SummaryWindow>, kReportKindCount> windows;
    return windows;
}

}  // namespace

void showSummaryWindow(ReportKind kind, Session& session, QWidget* anchor) {
    QPointer<SummaryWindow>& slot = openWindows()[static_cast<std::size_t>(kind)];
    if (slot && !slot->isVisible()) {
        slot = nullptr;  // closed and waiting for its deletion
    }
    if (!slot) {
        // Top level on purpose: a summary outlives the chart window that opened it.
        slot = new SummaryWindow(kind, session);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        slot->load();
        if (anchor) {
            // Beside or over the window that opened it, so neither hides the other, and
            // wholly on its screen.
            QWidget* opener = anchor->window();
            const QSize decoration = opener->frameGeometry().size() - opener->geometry().size();
            if (const QScreen* screen = opener->screen()) {
                const QRect at =
                    cascadePlacement(screen->availableGeometry(), opener->frameGeometry(),
                                     slot->size() + decoration, 0);
                slot->resize((at.size() - decoration).expandedTo(slot->minimumSize()));
                slot->move(at.topLeft());
            } else {
                slot->move(opener->pos() + QPoint(40, 40));
            }
        }
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
}

void closeSummaryWindow(ReportKind kind) {
    if (QPointer<SummaryWindow>& window = openWindows()[static_cast<std::size_t>(kind)]) {
        window->close();
    }
}

void closeSummaryWindows() {
    for (QPointer<SummaryWindow>& window : openWindows()) {
        if (window) {
            window->close();
        }
    }
}

}  // namespace tarvelin
