/*
 * Defines showHelpViewer and showAboutBox with bodies that ignore their arguments.
 */
#include "support/HelpAndAbout.h"

namespace tarvelin {

void showHelpViewer(const QString&, QWidget*, bool) {}
void showAboutBox(const QString&, QWidget*) {}

}  // namespace tarvelin
