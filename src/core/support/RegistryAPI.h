#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

class QSettings;

namespace tarvelin {

/** The predefined root keys the program uses. */
enum class RegistryRoot { LocalMachine };
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

/** Value type codes, as the registry numbers them. */
inline constexpr int REG_SZ = 1;
inline constexpr int REG_BINARY = 3;
inline constexpr int REG_DWORD = 4;

/** Raised by bCreateKey ("Unable to create the registry key") and vQueryValue ("Unsupported
    value type"); number() is 1001 for both. */
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    int number() const { return 1001; }
    QString description() const { return m_description; }

private:
    QString m_description;
};

/**
 * The registry routines over QSettings. HKEY_LOCAL_MACHINE maps to the user's settings
 * (organisation "Brevand", application "Tarvelin"); a key path such as
 * "SOFTWARE\Brevand\VELDO\" maps to the settings group "SOFTWARE/Brevand/VELDO". Key and
 * value names compare without regard to case, as in the registry, and keep the spelling
 * of their first creation. Every call reads and writes through to the settings store.
 */
class RegistryAPI {
public:
    /** The user's own settings. */
    RegistryAPI();
    /** Any settings store, e.g. a temporary INI file in tests; \a settings must outlive this. */
    explicit RegistryAPI(QSettings& settings);
    ~RegistryAPI();
    RegistryAPI(const RegistryAPI&) = delete;
    RegistryAPI& operator=(const RegistryAPI&) = delete;

    /** True when the key exists. */
    bool bKeyExists(RegistryRoot root, const QString& subkey) const;
    /** Creates the key (and its parents); true when it existed already, false when it was
        created. Throws RegistryError when it cannot be created. */
    bool bCreateKey(RegistryRoot root, const QString& subkey);
    /** The value as QString (type 1), QByteArray (3) or int (4); \a defaultValue when the key
        or the value is missing or unreadable. Throws RegistryError for another type. */
    QVariant vQueryValue(RegistryRoot root, const QString& subkey, const QString& valueName,
                         int valueType, const QVariant& defaultValue) const;
    /** Writes the value when the key exists; otherwise, or for another type, does nothing. */
    void SetKeyValue(RegistryRoot root, const QString& subkey, const QString& valueName,
                     int valueType, const QVariant& value);

    QSettings& settings() const { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_owned;
    QSettings* m_settings;
};

}  // namespace tarvelin
