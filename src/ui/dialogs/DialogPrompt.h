#pragma once

#include "core/support/Prompt.h"

#include <QCoreApplication>

class QWidget;

namespace tarvelin {

/** The program's Prompt: real message boxes and file and print dialogs. */
class DialogPrompt final : public Prompt {
    Q_DECLARE_TR_FUNCTIONS(DialogPrompt)

public:
    explicit DialogPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    PromptAnswer message(const QString& text, const QString& title, PromptButtons buttons) override;
    void warning(const QString& text) override;
    /** A brief notice over the bottom of the active window; a message box when no window of
        the program is shown. */
    void notice(const QString& text) override;
    QString openFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    /** The program's own file dialog: the desktop's cannot leave files out. */
    QString openFileHiding(const QString& title, const QString& initialPath, const QString& filter,
                           const QStringList& hiddenNames) override;
    QString saveFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
    void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    void showFolder(const QString& path) override;

private:
    PromptAnswer show(const QString& text, const QString& title, PromptButtons buttons,
                      PromptTone tone);
    QWidget* m_parent;
};

}  // namespace tarvelin
