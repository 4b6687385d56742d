#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace tarvelin {

/** How many backups File > Open recent lists. */
constexpr int kMaxRecentBackups = 8;

/** \a history with \a path at its head, once, and at most \a cap entries. */
[[nodiscard]] QStringList promoteToHead(const QStringList& history, const QString& path, int cap);

/** The settings key of the backups opened last. */
QString recentBackupsKey();
/** The backups opened last, newest first, as absolute paths. */
QStringList recentBackups(const QSettings& settings);
/** \a path has just been opened: it heads the list. */
void rememberRecentBackup(QSettings& settings, const QString& path);
/** \a path could not be opened: it leaves the list. */
void forgetRecentBackup(QSettings& settings, const QString& path);
void clearRecentBackups(QSettings& settings);

/** A recent backup as a menu lists it: its number (1 to 9, the shortcut letter) and its path,
    shortened in the middle to \a width characters. */
QString recentBackupCaption(int index, const QString& path, int width = 70);

}  // namespace tarvelin
