#pragma once

#include "core/support/Prompt.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace tarvelin::test {

/**
 * The test form of Prompt: records every message and answers from a script. Unscripted
 * questions get Ok/Yes; unscripted file dialogs are cancelled; unscripted print dialogs
 * are cancelled.
 */
class ScriptedPrompt final : public Prompt {
public:
    PromptAnswer message(const QString& text, const QString& title, PromptButtons buttons) override;
    /** Recorded among the messages, with the warning tone. */
    void warning(const QString& text) override;
    /** Recorded apart: a notice in passing is no message to answer. */
    void notice(const QString& text) override { notices.append(text); }
    QString openFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    /** As openFile; the names the dialog was told to leave out are recorded. */
    QString openFileHiding(const QString& title, const QString& initialPath, const QString& filter,
                           const QStringList& hidden) override;
    QString saveFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
    /** Records the preview; with \a preview scripted, lets it set the printer up and, when it
        returns true, paints on it as the preview would. */
    void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    void showFolder(const QString& path) override { shownFolders.append(path); }

    QList<PromptRecord> messages;
    /** What was said in passing. */
    QStringList notices;
    /** The names each file dialog that leaves files out was told to leave out. */
    QList<QStringList> hiddenNames;
    QQueue<PromptAnswer> answers;
    /** Paths the next file dialogs return; an empty string means "cancelled". */
    QQueue<QString> files;
    /** What the file dialogs were opened with: title and initial path. */
    QList<std::pair<QString, QString>> fileDialogs;
    /** The file types each file dialog offered, in the same order. */
    QStringList fileFilters;
    /** Called with the printer when a print dialog opens; return false to cancel. */
    std::function<bool(QPrinter&)> printer;
    /** Called with the printer when a print preview opens; return true to have it painted. */
    std::function<bool(QPrinter&)> preview;
    /** How many print previews were opened. */
    int previews = 0;

    /** Folders the program asked the desktop to show. */
    QStringList shownFolders;

    QStringList texts() const;
    void clear();
};

}  // namespace tarvelin::test
