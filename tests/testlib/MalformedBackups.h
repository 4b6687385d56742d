#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace tarvelin::test {

/**
 * A backup that goes wrong in one way: the valid sample below, changed by SQL statements run
 * on the written file, and what a load of \c day must make of it.
 *
 * The valid sample (UTC, 2026-12-04): call "a" inbound on "Port 1" 10:00:00 to 10:04:00, "b"
 * MWI on "Port 2" 11:00:00 to 11:01:00, "c" notification on "Port 1" 12:00:00 to 12:00:30.
 */
struct MalformedCase {
    QString name;
    QStringList sql = {};
    QDate day = QDate(2026, 12, 4);
    QByteArray zone = "UTC";
    /** Calls stored (all types). 0 means the day reports no port usage or no call data. */
    int calls = 3;
    qint64 unreadable = 0;
    qint64 endBeforeStart = 0;
    qint64 duplicateStarts = 0;
    qint64 crossedMidnight = 0;
    /** Seconds of the stored calls, in stored order; empty: not checked. */
    QList<qint64> seconds = {};
    /** Distinct port numbers among the stored calls; -1: not checked. */
    int distinctPorts = -1;
    /** Words the message of the headless command must hold, in this order. */
    QStringList words = {};
};

std::vector<MalformedCase> malformedCases();

/** Writes the valid sample to \a path and runs the case's statements on it. */
bool writeMalformedBackup(const QString& path, const MalformedCase& c);

}  // namespace tarvelin::test
