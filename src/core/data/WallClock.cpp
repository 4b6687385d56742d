#include "core/data/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tarvelin {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d) {
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

void civilFromDays(qint64 z, int& y, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 yy = static_cast<qint64>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

template <typename Char>
unsigned unit(Char c) {
    if constexpr (sizeof(Char) == 1) {
        return static_cast<unsigned char>(c);
    } else {
        return static_cast<unsigned>(c);
    }
}

template <typename Char>
bool digits(const Char* s, qsizetype at, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned c = unit(s[at + i]);
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + static_cast<int>(c - '0');
    }
    return true;
}

// yyyy-MM-dd HH:mm:ss (19 characters), optionally followed by a fraction; already trimmed.
template <typename Char>
std::optional<WallSeconds> parseTrimmed(const Char* s, qsizetype size) {
    auto at = [&](qsizetype i) { return unit(s[i]); };
    if (size < 19 || at(4) != '-' || at(7) != '-' || (at(10) != ' ' && at(10) != 'T') ||
        at(13) != ':' || at(16) != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) ||
        !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se)) {
        return std::nullopt;
    }
    if (size > 19) {
        if (at(19) != '.') {
            return std::nullopt;
        }
        for (qsizetype i = 20; i < size; ++i) {
            if (at(i) < '0' || at(i) > '9') {
                return std::nullopt;
            }
        }
    }
    // Year 0 does not exist in the calendar that QDate follows.
    if (y == 0 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 ||
        se > 59) {
        return std::nullopt;
    }
    return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kSecondsPerDay +
           h * 3600 + mi * 60 + se;
}

}  // namespace

std::optional<WallSeconds> parseWallClock(QStringView text) {
    const QStringView s = text.trimmed();
    return parseTrimmed(s.utf16(), s.size());
}

std::optional<WallSeconds> parseWallClock(QLatin1String text) {
    const char* s = text.data();
    qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            return std::nullopt;
        }
    }
    // The blanks that QStringView::trimmed() drops, within ASCII: tab to carriage return, space.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (size > 0 && blank(*s)) {
        ++s;
        --size;
    }
    while (size > 0 && blank(s[size - 1])) {
        --size;
    }
    return parseTrimmed(s, size);
}

void formatWallClock(WallSeconds wall, char* out) {
    const qint64 days = floorDiv(wall, kSecondsPerDay);
    const int rest = static_cast<int>(wall - days * kSecondsPerDay);
    int y, m, d;
    civilFromDays(days, y, m, d);
    if (y < 0 || y > 9999) {  // outside the text form's four digits: as snprintf spells it
        char buf[48];
        const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d,
                                    rest / 3600, rest / 60 % 60, rest % 60);
        std::memcpy(out, buf, static_cast<size_t>(std::clamp(n, 0, 19)));
        return;
    }
    auto put = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    put(y, 4);
    *out++ = '-';
    put(m, 2);
    *out++ = '-';
    put(d, 2);
    *out++ = ' ';
    put(rest / 3600, 2);
    *out++ = ':';
    put(rest / 60 % 60, 2);
    *out++ = ':';
    put(rest % 60, 2);
}

QString formatWallClock(WallSeconds wall) {
    const qint64 days = floorDiv(wall, kSecondsPerDay);
    const qint64 rest = wall - days * kSecondsPerDay;
    int y, m, d;
    civilFromDays(days, y, m, d);
    if (y >= 0 && y <= 9999) {
        char buf[19];
        formatWallClock(wall, buf);
        return QString::fromLatin1(buf, 19);
    }
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d,
                                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                                static_cast<int>(rest % 60));
    return QString::fromLatin1(buf, n);
}

WallSeconds toWallSeconds(QDate date, QTime time) {
    return daysFromCivil(date.year(), static_cast<unsigned>(date.month()),
                         static_cast<unsigned>(date.day())) *
               kSecondsPerDay +
           time.hour() * 3600 + time.minute() * 60 + time.second();
}

QDate wallDate(WallSeconds wall) {
    int y, m, d;
    civilFromDays(floorDiv(wall, kSecondsPerDay), y, m, d);
    return QDate(y, m, d);
}

QTime wallTime(WallSeconds wall) {
    const qint64 rest = wall - floorDiv(wall, kSecondsPerDay) * kSecondsPerDay;
    return QTime(static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                 static_cast<int>(rest % 60));
}

int minuteOfDay(WallSeconds wall) {
    const qint64 rest = wall - floorDiv(wall, kSecondsPerDay) * kSecondsPerDay;
    return static_cast<int>(rest / 60);
}

// --- LocalZone ----------------------------------------------------------------------------

LocalZone::LocalZone(QTimeZone zone)
    : m_zone(zone.isValid() ? std::move(zone) : QTimeZone::utc()) {}

namespace {
QDateTime utcDateTime(WallSeconds utc) {
    return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
}
}  // namespace

WallSeconds LocalZone::utcToLocal(WallSeconds utc) const {
    return utc + m_zone.offsetFromUtc(utcDateTime(utc));
}

WallSeconds LocalZone::localToUtc(WallSeconds local) const {
    // The offsets in force well before and well after the reading; a local time is valid
    // under an offset when converting back gives that same offset.
    const int before = m_zone.offsetFromUtc(utcDateTime(local - 18 * 3600));
    const int after = m_zone.offsetFromUtc(utcDateTime(local + 18 * 3600));
    for (const int offset : {before, after}) {
        const WallSeconds utc = local - offset;
        if (m_zone.offsetFromUtc(utcDateTime(utc)) == offset) {
            return utc;  // the repeated hour takes the earlier reading: the offset before
        }
    }
    return local - before;  // inside a gap: the offset in force before the change
}

QDateTime LocalZone::LocalTimeToUTC(const QDateTime& local) const {
    const WallSeconds utc = localToUtc(toWallSeconds(local.date(), local.time()));
    return utcDateTime(utc);
}

UtcWindow LocalZone::dayWindow(QDate day) const {
    return {localToUtc(toWallSeconds(day, QTime(0, 0))),
            localToUtc(toWallSeconds(day.addDays(1), QTime(0, 0)))};
}

// --- UtcToLocalConverter -------------------------------------------------------------------

UtcToLocalConverter::UtcToLocalConverter(const LocalZone& zone) : m_zone(zone) {}

WallSeconds UtcToLocalConverter::operator()(WallSeconds utc) {
    if (utc < m_from || utc >= m_to) {
        const QTimeZone& z = m_zone.zone();
        const QDateTime at = utcDateTime(utc);
        m_offset = z.offsetFromUtc(at);
        const QTimeZone::OffsetData prev = z.previousTransition(at.addSecs(1));
        const QTimeZone::OffsetData next = z.nextTransition(at);
        m_from = prev.atUtc.isValid() ? prev.atUtc.toSecsSinceEpoch()
                                      : std::numeric_limits<qint64>::min();
        m_to = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch()
                                    : std::numeric_limits<qint64>::max();
        if (utc < m_from || utc >= m_to) {  // zone without transition data
            m_from = utc;
            m_to = utc + 1;
        }
    }
    return utc + m_offset;
}

}  // namespace tarvelin
