#include "ui/common/HelpAndAbout.h"

#include "ui/dialogs/frmAbout.h"
#include "ui/windows/frmHelp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace tarvelin {

namespace {

QPointer<frmHelp>& helpViewer() {
    static QPointer<frmHelp> viewer;
    return viewer;
}

QPointer<frmAbout>& aboutBox() {
    static QPointer<frmAbout> box;
    return box;
}

void bringForward(QWidget* window) {
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void showHelpViewer(const QString& installDir, QWidget* from, bool modal) {
    QPointer<frmHelp>& viewer = helpViewer();
    if (viewer) {
        // Already open (modeless or modal): bring it forward rather than open a second one.
        bringForward(viewer);
        return;
    }
    // No parent: the viewer outlives the window that opened it.
    viewer = new frmHelp(installDir);
    if (!modal) {
        viewer->show();
        return;
    }
    viewer->setWindowModality(Qt::ApplicationModal);
    if (from != nullptr) {
        viewer->winId();
        if (QWindow* owner = from->window()->windowHandle()) {
            viewer->windowHandle()->setTransientParent(owner);
        }
    }
    viewer->exec();
}

void showAboutBox(const QString& installDir, QWidget* parent) {
    QPointer<frmAbout>& box = aboutBox();
    if (!box) {
        box = new frmAbout(installDir);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    }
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
