/*
 * Keeps at most one help viewer and one About box alive. Each is held in a function-local static
 * QPointer that becomes null once its window is destroyed, so the next call builds a new one. Both
 * show functions bring an existing window forward instead of opening another, and tie a modal
 * window to the caller's top-level window as its transient parent.
 */
#include "ui/common/HelpAndAbout.h"

#include "ui/dialogs/AboutDialog.h"
#include "ui/windows/HelpWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace tarvelin {

namespace {

QPointer<HelpWindow>& helpViewer() {
    static QPointer<HelpWindow> viewer;
    return viewer;
}

QPointer<AboutDialog>& aboutBox() {
    static QPointer<AboutDialog> box;
    return box;
}

void bringForward(QWidget* window) {
    if (window->isMinimized()) {
        // A minimized window is restored first, because raise and activate alone would leave it
        // minimized.
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void showHelpViewer(const QString& installDir, QWidget* from, bool modal) {
    QPointer<HelpWindow>& viewer = helpViewer();
    if (viewer) {
        // Already open (modeless or modal): bring it forward rather than open a second one.
        bringForward(viewer);
        return;
    }
    // No parent: the viewer outlives the window that opened it.
    viewer = new HelpWindow(installDir);
    if (!modal) {
        viewer->show();
        return;
    }
    viewer->setWindowModality(Qt::ApplicationModal);
    if (from != nullptr) {
        // winId() creates the native window now, so windowHandle() is not null when the transient
        // parent is set.
        viewer->winId();
        if (QWindow* owner = from->window()->windowHandle()) {
            viewer->windowHandle()->setTransientParent(owner);
        }
    }
    viewer->exec();
}

void showAboutBox(const QString& installDir, QWidget* parent) {
    QPointer<AboutDialog>& box = aboutBox();
    if (!box) {
        box = new AboutDialog(installDir);
        // With no parent, the box is deleted on quit instead, and until then the same dialog is
        // reused on every call.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    }
    // A box that is already visible is raised rather than entering a second, nested exec().
    if (box->isVisible()) {
        bringForward(box);
        return;
    }
    if (parent != nullptr) {
        box->winId();
        if (QWindow* owner = parent->window()->windowHandle()) {
            box->windowHandle()->setTransientParent(owner);
        }
    }
    box->exec();
}

}  // namespace tarvelin
