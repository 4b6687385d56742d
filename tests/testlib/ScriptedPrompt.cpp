/*
 * Answers Prompt calls from the queues and callbacks a test fills in, and logs what each call was
 * given. Messages and warnings share one list. Each file dialog logs its title, path and filter
 * and takes the next queued path. Print calls defer to the optional printer and preview callbacks.
 */
#include "testlib/ScriptedPrompt.h"

namespace tarvelin::test {

PromptAnswer ScriptedPrompt::message(const QString& text, const QString& title,
                                     PromptButtons buttons) {
    messages.append({text, title, buttons});
    // Scripted answers are used in call order. Once the queue runs out, a YesNo question gets Yes
    // and any other button set gets Ok.
    if (!answers.isEmpty()) {
        return answers.dequeue();
    }
    return buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
}

void ScriptedPrompt::warning(const QString& text) {
    messages.append({text, {}, PromptButtons::Ok, PromptTone::Warning});
}

QString ScriptedPrompt::openFileHiding(const QString& title, const QString& initialPath,
                                       const QString& filter, const QStringList& hidden) {
    hiddenNames.append(hidden);
    return openFile(title, initialPath, filter);
}

QString ScriptedPrompt::openFile(const QString& title, const QString& initialPath,
                                 const QString& filter) {
    fileDialogs.append({title, initialPath});
    fileFilters.append(filter);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::saveFile(const QString& title, const QString& initialPath,
                                 const QString& filter) {
    fileDialogs.append({title, initialPath});
    fileFilters.append(filter);
    return files.isEmpty() ? QString() : files.dequeue();
}

bool ScriptedPrompt::choosePrinter(QPrinter& p) {
    return printer ? printer(p) : false;
}

void ScriptedPrompt::previewPrint(QPrinter& p, const std::function<void(QPrinter&)>& paint) {
    ++previews;
    // The paint callback runs only when a preview callback is set and returns true. previews is
    // counted either way.
    if (preview && preview(p)) {
        paint(p);
    }
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const PromptRecord& r : messages) {
        out.append(r.text);
    }
    return out;
}

// Leaves answers, files, shownFolders, the callbacks and the previews count as they are, so
// scripted input survives a clear.
void ScriptedPrompt::clear() {
    messages.clear();
    notices.clear();
    hiddenNames.clear();
    fileDialogs.clear();
    fileFilters.clear();
}

}  // namespace tarvelin::test
