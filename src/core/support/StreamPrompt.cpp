/*
 * Implements Prompt for runs without a desktop. Each message is flattened to one line and passed
 * to a sink, and the call returns the default button for its button set. File dialogs return empty
 * paths, printer choice returns false, and showFolder does nothing.
 */
#include "core/support/StreamPrompt.h"

#include <cstdio>

namespace tarvelin {

namespace {

void writeToStandardError(const QString& line) {
    // The line end is added here because sink lines come without one, and the flush makes each
    // line appear at once.
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

// An empty sink is replaced by the standard-error writer, so m_sink is always callable.
StreamPrompt::StreamPrompt(Sink sink)
    : m_sink(sink ? std::move(sink) : Sink(writeToStandardError)) {}

// YesNo answers Yes; Ok and OkCancel answer Ok.
PromptAnswer StreamPrompt::defaultAnswer(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::YesNo:
            return PromptAnswer::Yes;
        case PromptButtons::Ok:
        case PromptButtons::OkCancel:
            break;
    }
    return PromptAnswer::Ok;
}

PromptAnswer StreamPrompt::message(const QString& text, const QString& title,
                                   PromptButtons buttons) {
    // The messages carry CR LF inside; a terminal or a log wants plain line breaks.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A title becomes a prefix, as in "Title: text".
    m_sink(title.isEmpty() ? line : title + QStringLiteral(": ") + line);
    return defaultAnswer(buttons);
}

QString StreamPrompt::openFile(const QString&, const QString&, const QString&) {
    return {};
}

QString StreamPrompt::saveFile(const QString&, const QString&, const QString&) {
    return {};
}

bool StreamPrompt::choosePrinter(QPrinter&) {
    return false;
}

void StreamPrompt::showFolder(const QString&) {}

}  // namespace tarvelin
