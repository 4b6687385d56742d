#include "core/support/ProcessTimeZone.h"

#include <QRegularExpression>

#include <cstdlib>
#include <ctime>

namespace tarvelin {

std::optional<QTimeZone> knownTimeZone(const QByteArray& name) {
    // Names only: a path or ".." would let a zone be read from anywhere.
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    if (name.isEmpty() || !shape.match(QString::fromLatin1(name)).hasMatch()) {
        return std::nullopt;
    }
    if (QTimeZone::isTimeZoneIdAvailable(name)) {
        return QTimeZone(name);
    }
    // Qt lists only the zones of zone1970.tab, but loads any the database holds.
    QTimeZone zone(name);
    if (zone.isValid() && zone.id() == name) {
        return zone;
    }
    return std::nullopt;
}

QByteArray zoneNameOfTz(const QByteArray& tz) {
    QByteArray name = tz.startsWith(':') ? tz.mid(1) : tz;
    if (name.startsWith('/')) {
        const qsizetype at = name.lastIndexOf("/zoneinfo/");
        if (at < 0) {
            return {};
        }
        name = name.mid(at + qsizetype(sizeof "/zoneinfo/") - 1);
        if (name.startsWith("posix/")) {
            name = name.mid(6);
        }
    }
    return knownTimeZone(name) ? name : QByteArray();
}

void pinProcessTimeZone() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr) {
        const QByteArray name = zoneNameOfTz(tz);
        if (!name.isEmpty() && name != tz) {
            ::setenv("TZ", name.constData(), 1);
            ::tzset();
        }
        return;
    }
    // The C library reads this file when TZ is unset, and Qt reads the form ":/etc/localtime"
    // as "the system's zone", so both keep the zone they had.
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

}  // namespace tarvelin
