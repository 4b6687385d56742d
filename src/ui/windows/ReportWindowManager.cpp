/*
 * Keeps at most one report window per report kind, in an array of guarded pointers indexed by the
 * kind. A first request builds, loads and shows the window; a later one refreshes it and raises
 * it. Windows delete themselves on close, so their slot turns null and the next open() builds a
 * fresh one. The stored live mark is handed to every window opened later. Bulk updates and
 * closeAll() pass over any window in comparison mode, and closeAll() also closes the summary
 * windows.
 */
#include "ui/windows/ReportWindowManager.h"

#include "ui/windows/CallDistributionWindow.h"
#include "ui/windows/CallTrafficWindow.h"
#include "ui/windows/CapacityWindow.h"
#include "ui/windows/PortAvailabilityWindow.h"
#include "ui/windows/PortTimeUseWindow.h"
#include "ui/windows/ReportWindow.h"
#include "ui/windows/SummaryLauncher.h"

#include <QWidget>

namespace tarvelin {

ReportWindowManager::ReportWindowManager(Session& session, ProgressSink& progress, QWidget* anchor)
    : m_session(session), m_progress(progress), m_anchor(anchor) {}

ReportWindowManager::~ReportWindowManager() {
    // A window kept for a comparison is left open when the manager goes.
    closeAll();
}

void ReportWindowManager::open(ReportKind kind, const TimeRangeSource& range) {
    // A reference into the array, so assigning the new window below records it for later calls.
    QPointer<ReportWindow>& slot = m_windows[static_cast<std::size_t>(kind)];
    if (slot) {
        // A window brought forward shows the present inputs, never an older result.
        if (auto* perPort = qobject_cast<PortAxisReportWindow*>(slot.data())) {
            // Only a per-port window is rerun with the range given now; other kinds take no range.
            perPort->refresh(range);
        } else {
            slot->bringUpToDate();
        }
        // showNormal() restores a minimized window before it is raised and given focus.
        slot->showNormal();
        slot->raise();
        slot->activateWindow();
        return;
    }
    ReportWindow* window = nullptr;
    // Only CallDistribution and PortTimeUse are built with the range; the other kinds have no time
    // window.
    switch (kind) {
        case ReportKind::PortAvailability:
            window = new PortAvailabilityWindow(m_session, m_progress, m_anchor);
            break;
        case ReportKind::CallTraffic:
            window = new CallTrafficWindow(m_session, m_progress, m_anchor);
            break;
        case ReportKind::CallDistribution:
            window = new CallDistributionWindow(m_session, m_progress, m_anchor, range);
            break;
        case ReportKind::PortTimeUse:
            window = new PortTimeUseWindow(m_session, m_progress, m_anchor, range);
            break;
        case ReportKind::Capacity:
            window = new CapacityWindow(m_session, m_progress, m_anchor);
            break;
    }
    // Closing frees the window, and the QPointer slot then reads null, so closed windows never
    // linger in m_windows.
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
    window->load();
    // Passes on the mark from an earlier refreshLive() or setLiveMark(), so a window opened after
    // a live refresh shows it too.
    window->setLiveMark(m_liveMark);
    window->show();
}

void ReportWindowManager::closeAll() {
    for (QPointer<ReportWindow>& window : m_windows) {
        // A window showing a comparison was kept on purpose: it stays, no longer ours.
        if (window && !window->isComparing()) {
            delete window.data();
        }
        // A comparing window is dropped from its slot as well, so a later open() of that kind
        // builds a new window beside it.
        window = nullptr;
    }
    closeSummaryWindows();
}

void ReportWindowManager::bringOpenWindowsUpToDate() {
    for (const QPointer<ReportWindow>& window : m_windows) {
        if (window && !window->isComparing()) {
            window->bringUpToDate();
        }
    }
}

void ReportWindowManager::refreshLive(const QString& mark) {
    for (const QPointer<ReportWindow>& window : m_windows) {
        if (window && !window->isComparing()) {
            window->reloadInPlace();
        }
    }
    // Reloading first, then marking; setLiveMark() also stores the mark for windows opened later.
    setLiveMark(mark);
}

void ReportWindowManager::setLiveMark(const QString& mark) {
    m_liveMark = mark;
    for (const QPointer<ReportWindow>& window : m_windows) {
        if (window && !window->isComparing()) {
            window->setLiveMark(mark);
        }
    }
}

ReportWindow* ReportWindowManager::window(ReportKind kind) const {
    // The QPointer converts to a raw pointer, null once the window has been closed.
    return m_windows[static_cast<std::size_t>(kind)];
}

}  // namespace tarvelin
