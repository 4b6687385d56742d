#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace tarvelin {

enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };
/** What a message is: something told or asked, or something that failed. */
enum class PromptTone { Information, Warning };

/** One shown message, as a test sees it. */
struct PromptRecord {
    QString text;
    QString title;
    PromptButtons buttons = PromptButtons::Ok;
    PromptTone tone = PromptTone::Information;
};

/**
 * Every message box and every file, print and question dialog goes through this seam.
 * The program uses the dialog form (DialogPrompt); tests use ScriptedPrompt, which records
 * the texts and answers from a script, so nothing modal ever blocks a test.
 */
class Prompt {
public:
    virtual ~Prompt() = default;

    /** Shows \a text; returns the button the user pressed. */
    virtual PromptAnswer message(const QString& text, const QString& title = {},
                                 PromptButtons buttons = PromptButtons::Ok) = 0;

    /** Asks for an existing file; returns the chosen path, or an empty string on cancel. */
    virtual QString openFile(const QString& title, const QString& initialPath,
                             const QString& filter) = 0;

    /** As openFile, but the dialog does not list the files whose names match one of the
        wildcards \a hiddenNames: the program's own files that lie beside the user's. */
    virtual QString openFileHiding(const QString& title, const QString& initialPath,
                                   const QString& filter, const QStringList& hiddenNames) {
        return openFile(title, initialPath, filter);
    }

    /** Asks for a file to write; returns the chosen path, or an empty string on cancel.
        The dialog itself asks before overwriting an existing file. */
    virtual QString saveFile(const QString& title, const QString& initialPath,
                             const QString& filter) = 0;

    /** Shows the print dialog for \a printer; false when the user cancelled. */
    virtual bool choosePrinter(QPrinter& printer) = 0;

    /** Shows the print preview of what \a paint draws on \a printer (called again for every
        change of page set-up, and once more when the user prints from the preview). Without
        a desktop there is nothing to show it on, so by default it does nothing. */
    virtual void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {}

    /** Shows a folder in the desktop's file manager. */
    virtual void showFolder(const QString& path) = 0;

    /** Says that something failed or could not be done: an OK-only message with the warning
        icon. Without a desktop it is a message like any other. */
    virtual void warning(const QString& text) { message(text); }

    /** Says \a text in passing, for what happens routinely: it neither waits for an answer
        nor stops the work, and goes by itself. Without a desktop it is a message. */
    virtual void notice(const QString& text) { message(text); }

    /** Convenience: an OK-only message. */
    void info(const QString& text) { message(text); }
};

}  // namespace tarvelin
