#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tarvelin {

/**
 * Wall-clock seconds: seconds since 1970-01-01 00:00:00 of a clock reading, with no zone
 * attached. A UTC instant and a local clock reading are both held this way; plain integer
 * arithmetic keeps the per-row cost of a load low.
 */
using WallSeconds = qint64;

/** Parses "yyyy-MM-dd HH:mm:ss" (a 'T' separator and a fraction of a second are accepted
    and the fraction dropped); nullopt when the text is not such a date-time. */
std::optional<WallSeconds> parseWallClock(QStringView text);
/** The same over 8-bit text; bytes outside ASCII never make a date-time. */
std::optional<WallSeconds> parseWallClock(QLatin1String text);
/** Formats as "yyyy-MM-dd HH:mm:ss". */
QString formatWallClock(WallSeconds wall);
/** Writes the same 19 characters into \a out (no terminator), allocating nothing. */
void formatWallClock(WallSeconds wall, char* out);
WallSeconds toWallSeconds(QDate date, QTime time);
QDate wallDate(WallSeconds wall);
QTime wallTime(WallSeconds wall);
/** hour * 60 + minute of the clock reading, seconds dropped: 0 .. 1439. */
int minuteOfDay(WallSeconds wall);

/** A [start, end) range of UTC instants. */
struct UtcWindow {
    WallSeconds start = 0;
    WallSeconds end = 0;
};

/**
 * The workstation's time zone, captured once at start (tests inject another). Conversions
 * never give an invalid date: a local time inside a spring-forward gap, and one in a
 * repeated hour, take the offset that was in force before the change.
 */
class LocalZone {
public:
    explicit LocalZone(QTimeZone zone = QTimeZone::systemTimeZone());

    const QTimeZone& zone() const { return m_zone; }

    WallSeconds utcToLocal(WallSeconds utc) const;
    WallSeconds localToUtc(WallSeconds local) const;

    /** The local day: from the local midnight that begins \a day up to, not including,
        the local midnight that begins the next day, each converted on its own. */
    UtcWindow dayWindow(QDate day) const;

private:
    QTimeZone m_zone;
};

/**
 * Converts many UTC instants to local clock readings. The offset is looked up only when an
 * instant falls outside the stretch between two transitions that the last look-up found.
 */
class UtcToLocalConverter {
public:
    explicit UtcToLocalConverter(const LocalZone& zone);
    WallSeconds operator()(WallSeconds utc);

private:
    const LocalZone& m_zone;
    WallSeconds m_from = 1;  // empty stretch: the first call looks up
    WallSeconds m_to = 0;
    int m_offset = 0;
};

}  // namespace tarvelin
