/*
 * Emulates registry keys and values on a QSettings store. A backslash key path becomes a chain of
 * settings groups, and each segment is matched without regard to case against the child groups
 * that already exist, so the stored spelling is reused. A key exists only while a marker value
 * sits inside its group. Every call syncs before it reads and again after it writes, and the root
 * argument is ignored.
 */
#include "core/support/RegistryAPI.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace tarvelin {

namespace {

// A key exists in QSettings only while it holds a value, so every created key carries
// this marker value.
const QString kKeyMarker = QStringLiteral("(key)");

// Empty segments are dropped, so "SOFTWARE\Brevand\VELDO\" gives three segments and leading,
// trailing or doubled backslashes do not matter; an empty or all-backslash path gives none.
QStringList keySegments(const QString& subkey) {
    return subkey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString joinGroup(const QString& parent, const QString& child) {
    return parent.isEmpty() ? child : parent + QLatin1Char('/') + child;
}

// The top level is read without entering a group; otherwise the group is entered and left again,
// so the store's current group is unchanged afterwards.
QStringList childGroupsOf(QSettings& s, const QString& group) {
    if (group.isEmpty()) {
        return s.childGroups();
    }
    s.beginGroup(group);
    const QStringList groups = s.childGroups();
    s.endGroup();
    return groups;
}

// Returns the first match in list order, spelled as stored; for example "software" finds
// "SOFTWARE".
std::optional<QString> findIgnoringCase(const QStringList& names, const QString& name) {
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            return n;
        }
    }
    return std::nullopt;
}

/** The settings group of an existing key, spelled as stored; nullopt when it is missing. */
std::optional<QString> existingGroup(QSettings& s, const QString& subkey) {
    const QStringList segments = keySegments(subkey);
    // An empty path names no key, so it never counts as existing.
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    QString group;
    // Walks down one level per segment; each must match a child group of the path so far, so
    // stored "SOFTWARE/Brevand" answers "software\brevand".
    for (const QString& segment : segments) {
        const auto found = findIgnoringCase(childGroupsOf(s, group), segment);
        if (!found) {
            return std::nullopt;
        }
        group = joinGroup(group, *found);
    }
    return group;
}

/** The full settings key of a value, reusing the stored spelling of its name. */
QString valueKey(QSettings& s, const QString& group, const QString& valueName) {
    s.beginGroup(group);
    const QStringList keys = s.childKeys();
    s.endGroup();
    // When no stored value name matches, the caller's spelling is used, so a new value is stored
    // as given.
    return joinGroup(group, findIgnoringCase(keys, valueName).value_or(valueName));
}

}  // namespace

// m_settings points into m_owned, so both constructors work through the same pointer.
RegistryAPI::RegistryAPI()
    : m_owned(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                          QStringLiteral("Brevand"), QStringLiteral("Tarvelin"))),
      m_settings(m_owned.get()) {}

RegistryAPI::RegistryAPI(QSettings& settings) : m_settings(&settings) {}

RegistryAPI::~RegistryAPI() = default;

// The sync comes first so that writes made through other QSettings objects on the same store are
// seen.
bool RegistryAPI::bKeyExists(RegistryRoot, const QString& subkey) const {
    m_settings->sync();
    return existingGroup(*m_settings, subkey).has_value();
}

bool RegistryAPI::bCreateKey(RegistryRoot, const QString& subkey) {
    const QString unable =
        QCoreApplication::translate("RegistryAPI", "Unable to create the registry key");
    m_settings->sync();
    // An existing key is reported as true and nothing is written.
    if (existingGroup(*m_settings, subkey)) {
        return true;
    }
    const QStringList segments = keySegments(subkey);
    if (segments.isEmpty() || !m_settings->isWritable()) {
        throw RegistryError(unable);
    }
    QString group;
    // Existing segments keep their stored spelling and new ones take the caller's: "Software\New"
    // over stored "SOFTWARE" gives "SOFTWARE/New".
    for (const QString& segment : segments) {
        const auto found = findIgnoringCase(childGroupsOf(*m_settings, group), segment);
        group = joinGroup(group, found.value_or(segment));
    }
    // Writing the marker brings every missing parent group into being at once.
    m_settings->setValue(joinGroup(group, kKeyMarker), QString());
    m_settings->sync();
    // A failed write shows up only after the sync, so the status is checked here.
    if (m_settings->status() != QSettings::NoError) {
        throw RegistryError(unable);
    }
    return false;
}

QVariant RegistryAPI::vQueryValue(RegistryRoot, const QString& subkey, const QString& valueName,
                                  int valueType, const QVariant& defaultValue) const {
    // The type is checked before the store is touched, so an unsupported type throws even when the
    // key is missing.
    if (valueType != REG_SZ && valueType != REG_BINARY && valueType != REG_DWORD) {
        throw RegistryError(QCoreApplication::translate("RegistryAPI", "Unsupported value type"));
    }
    m_settings->sync();
    const auto group = existingGroup(*m_settings, subkey);
    if (!group) {
        return defaultValue;
    }
    const QVariant stored = m_settings->value(valueKey(*m_settings, *group, valueName));
    if (!stored.isValid()) {
        return defaultValue;
    }
    switch (valueType) {
        case REG_SZ:
            return stored.toString();
        case REG_BINARY:
            return stored.toByteArray();
        // This branch is REG_DWORD; stored text that is not an integer yields the default rather
        // than 0.
        default: {
            bool ok = false;
            const int number = stored.toInt(&ok);
            return ok ? QVariant(number) : defaultValue;
        }
    }
}

void RegistryAPI::SetKeyValue(RegistryRoot, const QString& subkey, const QString& valueName,
                              int valueType, const QVariant& value) {
    m_settings->sync();
    const auto group = existingGroup(*m_settings, subkey);
    // SetKeyValue never creates keys; a missing key or a read-only store makes it a silent no-op.
    if (!group || !m_settings->isWritable()) {
        return;
    }
    QVariant toStore;
    switch (valueType) {
        case REG_SZ:
            toStore = value.toString();
            break;
        case REG_BINARY:
            toStore = value.toByteArray();
            break;
        case REG_DWORD: {
            bool ok = false;
            const int number = value.toInt(&ok);
            // A value that does not convert to int is dropped without writing anything.
            if (!ok) {
                return;
            }
            toStore = number;
            break;
        }
        default:
            return;
    }
    m_settings->setValue(valueKey(*m_settings, *group, valueName), toStore);
    m_settings->sync();
}

}  // namespace tarvelin
