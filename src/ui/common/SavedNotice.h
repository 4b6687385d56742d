#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QMainWindow;
class QToolButton;

namespace tarvelin {

class Prompt;

/**
 * Says in \a window's status bar that \a path was saved, by file name, with an "Open folder"
 * button that shows the file's folder through \a prompt. A later save replaces the notice.
 */
void showSavedNotice(QMainWindow* window, Prompt& prompt, const QString& path);

/** The status bar's notice of the last save; its words follow the language. */
class SavedNotice : public QWidget {
    Q_OBJECT

public:
    SavedNotice(Prompt& prompt, QWidget* parent);
    void setPath(const QString& path);
    QLabel* label() const { return m_label; }
    QToolButton* openFolderButton() const { return m_button; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    Prompt& m_prompt;
    QString m_path;
    QLabel* m_label = nullptr;
    QToolButton* m_button = nullptr;
};

}  // namespace tarvelin
