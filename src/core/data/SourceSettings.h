#pragma once

#include "core/data/SiteZone.h"

#include <QString>

class QSettings;

namespace tarvelin {

/**
 * Settings that belong to one source rather than to the program: "<group>/server/<name>" for a
 * server (its name ignoring case and surrounding blanks), "<group>/backup/<path>" for a backup
 * (its canonical path), the name percent-encoded because paths hold settings' group separators.
 */
QString sourceSettingKey(const QString& group, SourceKind kind, const QString& source);

/** The capacity's inputs as chosen for one source: a port count of 0 means the port list's
    size. */
struct CapacityChoice {
    int portCount = 0;
    double blockingTarget = 0.01;
    bool operator==(const CapacityChoice&) const = default;
};

/** What was chosen for \a source, or the defaults (the port list, 1%) when nothing was. */
CapacityChoice rememberedCapacity(const QSettings& settings, SourceKind kind,
                                  const QString& source);
void rememberCapacity(QSettings& settings, SourceKind kind, const QString& source,
                      const CapacityChoice& choice);

}  // namespace tarvelin
