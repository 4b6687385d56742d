/*
 * Keeps the list of recently opened backups in QSettings under one key, newest first. Each path is
 * stored cleaned and absolute, once, and the list holds at most kMaxRecentBackups entries. Reading
 * normalises the stored list and drops duplicates, remembering moves a path to the head, and
 * forgetting removes it. The caption helper turns one entry into a numbered menu text.
 */
#include "app/RecentBackups.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tarvelin {

namespace {

/** One spelling per file: the list names each backup once. */
QString absolute(const QString& path) {
    // Relative spellings such as "./a.mdb" and "a.mdb" resolve to the same cleaned absolute path,
    // so both count as one entry.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

// The cap is checked before each append, and path already counts as one entry. Example: history
// [a, b, c], path b, cap 2 gives [b, a], and the loop stops before c.
QStringList promoteToHead(const QStringList& history, const QString& path, int cap) {
    QStringList promoted{path};
    for (const QString& entry : history) {
        if (promoted.size() >= cap) {
            break;
        }
        if (entry != path && !entry.isEmpty()) {
            promoted << entry;
        }
    }
    return promoted;
}

QString recentBackupsKey() {
    return QStringLiteral("Backup/Recent");
}

// Stored entries are normalised before the duplicate check, so older or hand-edited spellings of
// one file merge into a single entry.
QStringList recentBackups(const QSettings& settings) {
    QStringList recent;
    for (const QString& path : settings.value(recentBackupsKey()).toStringList()) {
        if (!path.isEmpty() && !recent.contains(absolute(path))) {
            recent << absolute(path);
        }
    }
    return recent.mid(0, kMaxRecentBackups);
}

void rememberRecentBackup(QSettings& settings, const QString& path) {
    settings.setValue(recentBackupsKey(),
                      promoteToHead(recentBackups(settings), absolute(path), kMaxRecentBackups));
}

void forgetRecentBackup(QSettings& settings, const QString& path) {
    QStringList recent = recentBackups(settings);
    recent.removeAll(absolute(path));
    settings.setValue(recentBackupsKey(), recent);
}

void clearRecentBackups(QSettings& settings) {
    settings.remove(recentBackupsKey());
}

// Example: a 100-character path at width 70 gives tail 35 and head 34, which with the ellipsis is
// exactly 70 characters. Index 9 and above get plain numbers like "10" and no shortcut.
QString recentBackupCaption(int index, const QString& path, int width) {
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > width && width > 1) {
        // The file's name and the top of its folder say most; the middle goes.
        const int tail = width / 2;
        const int head = width - tail - 1;
        shown = shown.left(head) + QChar(0x2026) + shown.right(tail);
    }
    // & would underline the next letter: a path's own & is doubled.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString number = QString::number(index + 1);
    return index < 9 ? QLatin1Char('&') + number + QLatin1Char(' ') + shown
                     : number + QLatin1Char(' ') + shown;
}

}  // namespace tarvelin
