// tarvelin-odbcfetch: the server read alone. It fetches a day's port activity exactly as a
// load does (the same queries over the same parts, in blocks through OdbcBlockReader) and
// only counts the rows: no pairing, no reports, no working database. bench/run.sh times it
// beside tarvelin-report and psql, to tell the ODBC driver's share of a server load.
//
//   TARVELIN_PASSWORD=... tarvelin-odbcfetch --server HOST --port N --login NAME
//                                            --odbc-template TEXT --day YYYY-MM-DD   (UTC day)
#include "core/acquire/DataSource.h"
#include "core/acquire/OdbcBlockReader.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/ServerEventReader.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProcessTimeZone.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>

#include <cstdio>

int main(int argc, char* argv[]) {
    tarvelin::pinProcessTimeZone();
    tarvelin::keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto value = [&](const char* name) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QDate day = QDate::fromString(value("--day"), Qt::ISODate);
    const tarvelin::ServerLogin login{value("--server"), value("--port"), value("--login"),
                                      qEnvironmentVariable("TARVELIN_PASSWORD")};
    if (!day.isValid() || login.server.isEmpty() || value("--odbc-template").isEmpty()) {
        std::fputs(
            "usage: tarvelin-odbcfetch --server HOST --port N --login NAME "
            "--odbc-template TEXT --day YYYY-MM-DD\n",
            stderr);
        return 2;
    }
    QString description;
    std::optional<int> native;
    const QString name = QStringLiteral("odbcfetch");
    if (!tarvelin::openOdbcDatabase(
            name,
            tarvelin::buildOdbcConnectionString(value("--odbc-template"), login,
                                                tarvelin::reportingDatabaseName()),
            &description, &native)) {
        std::fprintf(stderr, "tarvelin-odbcfetch: %s\n", qPrintable(description));
        return 1;
    }
    tarvelin::OdbcBlockReader reader(
        tarvelin::OdbcBlockReader::handleOf(QSqlDatabase::database(name, false)));
    const tarvelin::WallSeconds start = tarvelin::toWallSeconds(day, QTime(0, 0));
    long long rows = 0;
    for (const tarvelin::UtcWindow& part :
         tarvelin::serverReadParts({start, start + 24 * 3600}, tarvelin::RowOrder::Stored)) {
        const auto result =
            reader.read(tarvelin::serverActivitySql(part, tarvelin::RowOrder::Stored).toLatin1(),
                        [&rows](const tarvelin::ActivityEvent&) {
                            ++rows;
                            return true;
                        });
        if (result != tarvelin::OdbcBlockReader::Result::Ok) {
            std::fprintf(stderr, "tarvelin-odbcfetch: %s\n", qPrintable(reader.lastError()));
            return 1;
        }
    }
    std::printf("%lld rows\n", rows);
    return 0;
}
