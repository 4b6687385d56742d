/*
 * Builds QSettings keys that belong to one data source, and stores the capacity inputs chosen for
 * a source under such keys. Each key joins a group, the source kind and the source's normalized,
 * percent-encoded name, so " CallDB " and "calldb" share their settings.
 */
#include "core/data/SourceSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace tarvelin {

QString sourceSettingKey(const QString& group, SourceKind kind, const QString& source) {
    QString name;
    QString kindName;
    if (kind == SourceKind::Server) {
        kindName = QStringLiteral("server");
        name = source.trimmed().toLower();
    } else {
        kindName = QStringLiteral("backup");
        const QFileInfo file(source);
        const QString canonical = file.canonicalFilePath();
        // canonicalFilePath() is empty for a file that does not exist, so the absolute path is
        // used for that case.
        name = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
    }
    return group + QLatin1Char('/') + kindName + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

namespace {

// Example: a backup key becomes "Capacity/backup/<encoded path>/PortCount".
QString capacityKey(SourceKind kind, const QString& source, const char* field) {
    return sourceSettingKey(QStringLiteral("Capacity"), kind, source) + QLatin1Char('/') +
           QLatin1String(field);
}

}  // namespace

CapacityChoice rememberedCapacity(const QSettings& settings, SourceKind kind,
                                  const QString& source) {
    CapacityChoice choice;
    bool ok = false;
    const int ports = settings.value(capacityKey(kind, source, "PortCount")).toInt(&ok);
    // A missing, non-numeric, zero or negative count keeps the default 0, which means the port
    // list's size.
    if (ok && ports > 0) {
        choice.portCount = ports;
    }
    // Only a target that a person could have chosen: anything else falls back to 1%.
    const double target = settings.value(capacityKey(kind, source, "BlockingTarget")).toDouble(&ok);
    if (ok && target > 0 && target < 1) {
        choice.blockingTarget = target;
    }
    return choice;
}

void rememberCapacity(QSettings& settings, SourceKind kind, const QString& source,
                      const CapacityChoice& choice) {
    // Both fields are written every time, so a stored default 0 reads back as the default.
    settings.setValue(capacityKey(kind, source, "PortCount"), choice.portCount);
    settings.setValue(capacityKey(kind, source, "BlockingTarget"), choice.blockingTarget);
}

}  // namespace tarvelin
