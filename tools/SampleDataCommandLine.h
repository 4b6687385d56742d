#pragma once

#include "SampleDataGenerator.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QString>

namespace tarvelin::sampledata {

/** What one run of tarvelin-sampledata does. */
struct CommandLine {
    GeneratorOptions options;
    QString outFile;       // empty: no backup file
    QString templateFile;  // used when it exists, else the schema is built in
    QString pgSqlDir;      // empty: no PostgreSQL files
};

struct ParsedCommandLine {
    CommandLine commandLine;
    /** Empty when the options make sense, else what is wrong and how to fix it. */
    QString error;
};

/** Declares the generator's options (not --help or --version) on \a parser. */
void addCommandLineOptions(QCommandLineParser& parser);

/**
 * Reads the options of an already parsed command line. \a nowUtc fixes "yesterday" (taken
 * in the chosen time zone); \a defaultTemplate is used when --template is not given.
 */
ParsedCommandLine readCommandLine(const QCommandLineParser& parser, const QDateTime& nowUtc,
                                  const QString& defaultTemplate);

}  // namespace tarvelin::sampledata
