/*
 * Remembers a site's time zone in QSettings under a per-source key, and turns zones into list text
 * and back. siteZoneChoices() builds its entries with siteZoneText(), and siteZoneFromText()
 * accepts such an entry or a bare name, so whatever a person picked or typed maps back to a
 * QTimeZone. sameZone() and zoneCaptionSuffix() decide whether a day's caption must name its zone.
 */
#include "core/data/SiteZone.h"

#include "core/data/SourceSettings.h"

#include <QSettings>

#include <algorithm>

namespace tarvelin {

QString siteZoneSettingKey(SourceKind kind, const QString& source) {
    return sourceSettingKey(QStringLiteral("SiteTimeZone"), kind, source);
}

std::optional<QTimeZone> rememberedSiteZone(const QSettings& settings, SourceKind kind,
                                            const QString& source) {
    // An empty value, or a stored id the system no longer knows, gives nullopt rather than an
    // invalid zone.
    const QByteArray id = settings.value(siteZoneSettingKey(kind, source)).toString().toUtf8();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id)) {
        return std::nullopt;
    }
    return QTimeZone(id);
}

void rememberSiteZone(QSettings& settings, SourceKind kind, const QString& source,
                      const QTimeZone& zone) {
    settings.setValue(siteZoneSettingKey(kind, source), QString::fromUtf8(zone.id()));
}

QString utcOffsetText(int offsetSeconds) {
    const QChar sign = offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // Truncated to whole minutes before it is split: 19800 gives 330 minutes, "UTC+05:30"; -18000
    // gives 300 minutes, "UTC-05:00".
    const int minutes = std::abs(offsetSeconds) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(sign)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString siteZoneText(const QTimeZone& zone, const QDateTime& at) {
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(zone.id()),
                                         utcOffsetText(zone.offsetFromUtc(at)));
}

std::vector<SiteZoneChoice> siteZoneChoices(const QDateTime& at) {
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    // Sorted by the ids' bytes so the list always reads in the same order.
    std::sort(ids.begin(), ids.end());
    std::vector<SiteZoneChoice> choices;
    choices.reserve(static_cast<size_t>(ids.size()));
    for (const QByteArray& id : ids) {
        const QTimeZone zone(id);
        if (zone.isValid()) {
            choices.push_back({id, siteZoneText(zone, at)});
        }
    }
    return choices;
}

std::optional<QTimeZone> siteZoneFromText(const QString& text) {
    QString name = text.trimmed();
    // A list entry: the name before " (UTC...)".
    if (const qsizetype paren = name.indexOf(QStringLiteral(" (UTC")); paren > 0) {
        name = name.left(paren);
    }
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray wanted = name.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(wanted)) {
        return QTimeZone(wanted);
    }
    // The exact lookup failed, so a case-insensitive pass lets "europe/helsinki" find
    // "Europe/Helsinki".
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        if (QString::fromUtf8(id).compare(name, Qt::CaseInsensitive) == 0) {
            return QTimeZone(id);
        }
    }
    return std::nullopt;
}

bool sameZone(const QTimeZone& a, const QTimeZone& b) {
    if (a.id() == b.id()) {
        return true;
    }
    // Names of one fixed offset ("UTC" and "Etc/UTC") keep every clock reading the same.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Zones with daylight time match only by id; only zones without it are compared by their
    // offset at the current instant.
    return !a.hasDaylightTime() && !b.hasDaylightTime() &&
           a.offsetFromUtc(now) == b.offsetFromUtc(now);
}

QString zoneCaptionSuffix(const LocalZone& zone, const QTimeZone& system) {
    if (sameZone(zone.zone(), system)) {
        return {};
    }
    return QStringLiteral(" (%1)").arg(QString::fromUtf8(zone.zone().id()));
}

}  // namespace tarvelin
