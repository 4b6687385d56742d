#pragma once

#include <QString>

class QMainWindow;

namespace tarvelin {

class Prompt;

/**
 * Says in \a window's status bar that \a path was saved, by file name, with an "Open folder"
 * button that shows the file's folder through \a prompt. A later save replaces the notice.
 */
void showSavedNotice(QMainWindow* window, Prompt& prompt, const QString& path);

}  // namespace tarvelin
