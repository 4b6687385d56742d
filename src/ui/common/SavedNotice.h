#pragma once

#include "core/support/SaveFolders.h"

#include <QFrame>
#include <QString>

class QLabel;
class QTimer;
class QToolButton;

namespace tarvelin {

class Prompt;

/**
 * Says over the bottom of \a window, at once and for a few seconds, that \a path was saved
 * as a file of \a kind, by file name, with an "Open folder" button that shows the file's
 * folder through \a prompt. A later notice replaces it.
 */
void showSavedNotice(QWidget* window, Prompt& prompt, const QString& path,
                     SaveKind kind = SaveKind::ChartImage);

/** Says \a text in the same place and way, without a button: what happened in passing. */
void showPassingNotice(QWidget* window, Prompt& prompt, const QString& text);

/** The brief notice of the last save, or of what happened in passing, over the window's
    content; a save's words follow the language. It stays while the pointer is on it and goes
    by itself afterwards, so it never turns up later beside something else. */
class SavedNotice : public QFrame {
    Q_OBJECT

public:
    /** How long the notice stays once the pointer is off it. */
    static constexpr int kShownMs = 12000;

    SavedNotice(Prompt& prompt, QWidget* window);
    void showPath(const QString& path, SaveKind kind = SaveKind::ChartImage);
    void showText(const QString& text);
    QLabel* label() const { return m_label; }
    QToolButton* openFolderButton() const { return m_button; }
    QTimer* timer() const { return m_timer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void retranslateUi();
    void showNow();
    /** Bottom left of the window's content, above a status bar. */
    void place();
    Prompt& m_prompt;
    QString m_path;
    SaveKind m_kind = SaveKind::ChartImage;
    /** Said in passing; empty for a save. */
    QString m_text;
    QLabel* m_label = nullptr;
    QToolButton* m_button = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace tarvelin
