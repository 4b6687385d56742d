#pragma once

#include "core/data/WallClock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

class QSettings;

namespace tarvelin {

/** Where the call data comes from: a server over ODBC or a backup file. */
enum class SourceKind { Server, Backup };

/**
 * The site's time zone is remembered per source: a server by its name (ignoring case and
 * surrounding blanks), a backup by its absolute path. The key lives under one settings
 * group, "SiteTimeZone".
 */
QString siteZoneSettingKey(SourceKind kind, const QString& source);
/** The zone remembered for \a source; nullopt when none is, or it is no longer known. */
std::optional<QTimeZone> rememberedSiteZone(const QSettings& settings, SourceKind kind,
                                            const QString& source);
void rememberSiteZone(QSettings& settings, SourceKind kind, const QString& source,
                      const QTimeZone& zone);

/** "UTC+05:30", "UTC-05:00", "UTC+00:00". */
QString utcOffsetText(int offsetSeconds);
/** "America/New_York (UTC-05:00)": the zone's name and its offset at \a at. */
QString siteZoneText(const QTimeZone& zone, const QDateTime& at);

/** One entry of the time-zone list. */
struct SiteZoneChoice {
    QByteArray id;
    QString text;
};
/** Every zone the system knows, by name, each with its offset at \a at. */
std::vector<SiteZoneChoice> siteZoneChoices(const QDateTime& at);
/** The zone named by \a text: a zone name, or a list entry as siteZoneText() writes it,
    ignoring case and surrounding blanks; nullopt for anything else. */
std::optional<QTimeZone> siteZoneFromText(const QString& text);

/** True when \a a and \a b are the same zone (same name). */
bool sameZone(const QTimeZone& a, const QTimeZone& b);

/**
 * What chart headers and summary captions append to the day so that a day in another zone
 * than the workstation's says so: "" for the system's zone, " (America/New_York)" otherwise.
 */
QString zoneCaptionSuffix(const LocalZone& zone,
                          const QTimeZone& system = QTimeZone::systemTimeZone());

}  // namespace tarvelin
