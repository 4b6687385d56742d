#pragma once

#include "SampleDataGenerator.h"

#include <QString>

namespace tarvelin::sampledata {

struct WriteResult {
    bool ok = false;
    /** What went wrong and what to do, when not ok. */
    QString error;
};

/**
 * Writes \a data as a raw server data backup (tables tbl_PortActivity, tbl_CallActivity,
 * tbl_MediaPort) to \a file. The rows go into \a file + ".tmp", made from a copy of
 * \a templateFile when that file exists, else from the built-in schema, and the finished
 * file replaces \a file only at the end: a failure never leaves a half-written \a file.
 */
WriteResult writeBackupFile(const SampleData& data, const QString& file,
                            const QString& templateFile);

/**
 * Writes \a dir/rpt.sql (COPY blocks for tbl_PortActivity and tbl_CallActivity) and
 * \a dir/dir.sql (COPY block for tbl_MediaPort), data only, for loading into the
 * PostgreSQL stand-in of the server with psql. An empty PhoneNumber is written as NULL.
 */
WriteResult writePostgresCopyFiles(const SampleData& data, const QString& dir);

}  // namespace tarvelin::sampledata
