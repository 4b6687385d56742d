#pragma once

#include "core/reports/DayResults.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace tarvelin {

/** Which kept days a range may use: the source's identity, the zone and the capacity
    settings the figures depend on; the counting rules' version is added by the store. */
struct KeptKey {
    SourceIdentity source;
    QString zoneId;
    int portCount = 0;
    double blockingTarget = 0.01;
};

/**
 * The per-day results kept between runs, in a SQLite file in the user's data folder. A
 * store opens a connection of its own in the thread that makes it, so a worker thread and
 * the window never share one. Keeping a day of a source drops that source's days counted
 * from another state of it (a changed file) or by other rules.
 */
class KeptResults {
public:
    explicit KeptResults(const QString& dataDir);
    ~KeptResults();
    KeptResults(const KeptResults&) = delete;
    KeptResults& operator=(const KeptResults&) = delete;

    static QString filePath(const QString& dataDir);

    bool isOpen() const { return m_open; }
    QString lastError() const { return m_error; }
    /** Said once when a damaged file was set aside and the kept results made anew. */
    QString notice() const { return m_notice; }

    /** The kept days of \a first .. \a last under \a key; a day kept as without calls is
        made by \a blankDay. */
    std::map<QDate, DayResult> read(const KeptKey& key, QDate first, QDate last,
                                    const std::function<DayResult(QDate)>& blankDay);
    /** Keeps \a result under \a key, replacing a day kept before; a \a blank day (no calls,
        what blankDay gives) is kept in a byte. */
    bool keep(const KeptKey& key, const DayResult& result, bool blank = false);
    /** Keeps the calls' spans of \a day (see callSpansBytes) under \a key, beside its result:
        what a fleet's coincident peak needs, so a second run reads no call data. */
    bool keepSpans(const KeptKey& key, QDate day, const QByteArray& spans);
    /** The days of \a first .. \a last whose spans are kept under \a key. */
    std::set<QDate> daysWithSpans(const KeptKey& key, QDate first, QDate last);
    /** The kept spans of \a first .. \a last under \a key, in day order; false when they
        could not be read. */
    bool readSpans(const KeptKey& key, QDate first, QDate last,
                   const std::function<void(QDate, const QByteArray&)>& take);
    /** Drops the days of backups that no longer exist and days before \a today less
        \a keepDays. */
    bool prune(QDate today, int keepDays);
    /** Removes every kept day. */
    bool clear();

private:
    bool fail(const QString& message);
    std::optional<qint64> keyId(const KeptKey& key, bool make);

    QString m_connection;
    bool m_open = false;
    QString m_error;
    QString m_notice;
    SourceIdentity m_pruned;
};

/** Removes every kept day in \a dataDir; false with \a error when the file cannot be
    changed. */
bool clearKeptResults(const QString& dataDir, QString* error = nullptr);

}  // namespace tarvelin
