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
    QString openFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    QString saveFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
    void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    void showFolder(const QString& path) override;

private:
    QWidget* m_parent;
};

}  // namespace tarvelin
