#pragma once

#include <QString>

class QWidget;

namespace tarvelin {

/** Shows the one help viewer on the help page of \a installDir; modal from a dialog. A viewer
    that is open already is brought forward. */
void showHelpViewer(const QString& installDir, QWidget* from, bool modal = false);

/** Shows the one About box, modal over \a parent. */
void showAboutBox(const QString& installDir, QWidget* parent);

}  // namespace tarvelin
