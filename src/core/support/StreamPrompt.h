#pragma once

#include "core/support/Prompt.h"

#include <functional>

namespace tarvelin {

/**
 * The Prompt of a run without a desktop: every message goes to a text sink (standard error
 * by default), each question takes its default button (OK, Yes), and file and printer
 * dialogs count as cancelled. Core routines that report through a Prompt thus run headless.
 */
class StreamPrompt final : public Prompt {
public:
    using Sink = std::function<void(const QString& line)>;

    /** \a sink receives one line per message (without a line end); by default the line is
        written to standard error. */
    explicit StreamPrompt(Sink sink = {});

    PromptAnswer message(const QString& text, const QString& title = {},
                         PromptButtons buttons = PromptButtons::Ok) override;
    QString openFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    QString saveFile(const QString& title, const QString& initialPath,
                     const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;
    void showFolder(const QString& path) override;

    /** The answer a message with \a buttons gets: the button a dialog has as its default. */
    static PromptAnswer defaultAnswer(PromptButtons buttons);

private:
    Sink m_sink;
};

}  // namespace tarvelin
