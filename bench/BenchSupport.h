/*
 * A Prompt for runs without a user: each message goes to standard error and is answered No for
 * yes/no buttons and Ok otherwise. File dialogs return empty paths, the printer choice is refused
 * and showing a folder does nothing.
 */
#pragma once

#include "core/support/Prompt.h"

#include <QString>
#include <QTextStream>

namespace tarvelin::bench {

/** Writes every message to standard error; never shows a dialog. */
class StderrPrompt final : public Prompt {
public:
    PromptAnswer message(const QString& text, const QString& title,
                         PromptButtons buttons) override {
        QTextStream(stderr) << text << '\n';
        // Each message replaces the previous one, which last() returns.
        m_last = text;
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&) override { return false; }
    void showFolder(const QString&) override {}
    const QString& last() const { return m_last; }

private:
    QString m_last;
};

}  // namespace tarvelin::bench
