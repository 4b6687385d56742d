#include "core/support/Localize.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace tarvelin::modLocalize {

namespace {

struct LanguageRow {
    const char* code;  // nullptr: a language with a name but no language file code
    qint32 id;
    QLocale::Language language;
    QLocale::Territory territory;
};

// Language codes and identifiers as Windows defines them, with the locale that names them.
const std::array<LanguageRow, 49> kLanguages{{
    {"ENU", 1033, QLocale::English, QLocale::UnitedStates},
    {"ENG", 2057, QLocale::English, QLocale::UnitedKingdom},
    {"ENA", 3081, QLocale::English, QLocale::Australia},
    {"ENC", 4105, QLocale::English, QLocale::Canada},
    {"ENZ", 5129, QLocale::English, QLocale::NewZealand},
    {"ENI", 6153, QLocale::English, QLocale::Ireland},
    {"DEU", 1031, QLocale::German, QLocale::Germany},
    {"DES", 2055, QLocale::German, QLocale::Switzerland},
    {"DEA", 3079, QLocale::German, QLocale::Austria},
    {"DEL", 4103, QLocale::German, QLocale::Luxembourg},
    {"DEC", 5127, QLocale::German, QLocale::Liechtenstein},
    {"ESP", 1034, QLocale::Spanish, QLocale::Spain},
    {"ESM", 2058, QLocale::Spanish, QLocale::Mexico},
    {"ESN", 3082, QLocale::Spanish, QLocale::Spain},
    {"ESG", 4106, QLocale::Spanish, QLocale::Guatemala},
    {"ESC", 5130, QLocale::Spanish, QLocale::CostaRica},
    {"ESA", 6154, QLocale::Spanish, QLocale::Panama},
    {"ESD", 7178, QLocale::Spanish, QLocale::DominicanRepublic},
    {"ESV", 8202, QLocale::Spanish, QLocale::Venezuela},
    {"ESO", 9226, QLocale::Spanish, QLocale::Colombia},
    {"ESR", 10250, QLocale::Spanish, QLocale::Peru},
    {"ESS", 11274, QLocale::Spanish, QLocale::Argentina},
    {"ESH", 18442, QLocale::Spanish, QLocale::Honduras},
    {"ESI", 19466, QLocale::Spanish, QLocale::Nicaragua},
    {"ESU", 20490, QLocale::Spanish, QLocale::PuertoRico},
    {"FRA", 1036, QLocale::French, QLocale::France},
    {"FRB", 2060, QLocale::French, QLocale::Belgium},
    {"FRC", 3084, QLocale::French, QLocale::Canada},
    {"FRS", 4108, QLocale::French, QLocale::Switzerland},
    {"FRL", 5132, QLocale::French, QLocale::Luxembourg},
    {"ITA", 1040, QLocale::Italian, QLocale::Italy},
    {"ITS", 2064, QLocale::Italian, QLocale::Switzerland},
    {"JPN", 1041, QLocale::Japanese, QLocale::Japan},
    {"NLD", 1043, QLocale::Dutch, QLocale::Netherlands},
    {"NLB", 2067, QLocale::Dutch, QLocale::Belgium},
    {"NOR", 1044, QLocale::NorwegianBokmal, QLocale::Norway},
    {"NON", 2068, QLocale::NorwegianNynorsk, QLocale::Norway},
    {"PTB", 1046, QLocale::Portuguese, QLocale::Brazil},
    {"PTG", 2070, QLocale::Portuguese, QLocale::Portugal},
    // Named, but no language file code of their own.
    {nullptr, 1042, QLocale::Korean, QLocale::SouthKorea},
    {nullptr, 1028, QLocale::Chinese, QLocale::Taiwan},
    {nullptr, 2052, QLocale::Chinese, QLocale::China},
    {nullptr, 1053, QLocale::Swedish, QLocale::Sweden},
    {nullptr, 1030, QLocale::Danish, QLocale::Denmark},
    {nullptr, 1035, QLocale::Finnish, QLocale::Finland},
    {nullptr, 1045, QLocale::Polish, QLocale::Poland},
    {nullptr, 1049, QLocale::Russian, QLocale::Russia},
    {nullptr, 1029, QLocale::Czech, QLocale::CzechRepublic},
    {nullptr, 1038, QLocale::Hungarian, QLocale::Hungary},
}};

const LanguageRow* rowForId(qint32 id) {
    for (const LanguageRow& row : kLanguages) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

bool isThreeLetters(const QString& code) {
    if (code.size() != 3) {
        return false;
    }
    for (const QChar c : code) {
        if (!c.isLetter()) {
            return false;
        }
    }
    return true;
}

}  // namespace

LanguageState& programLanguageState() {
    static LanguageState state;
    return state;
}

QString strLanguageCodeFromID(quint16 languageId) {
    if (languageId == 0) {
        return QStringLiteral("ENU");
    }
    const LanguageRow* row = rowForId(languageId);
    if (row == nullptr || row->code == nullptr) {
        return QStringLiteral("ERROR");
    }
    return QString::fromLatin1(row->code);
}

qint32 lLanguageIDFromCode(const QString& code) {
    const QString upper = code.trimmed().toUpper();
    for (const LanguageRow& row : kLanguages) {
        if (row.code != nullptr && upper == QLatin1String(row.code)) {
            return row.id;
        }
    }
    return 1033;
}

QString strGetLanguageName(qint32 languageId) {
    const LanguageRow* row = rowForId(languageId);
    if (row == nullptr) {
        return QStringLiteral("(error)");
    }
    return QLocale::languageToString(row->language) + QStringLiteral(" (") +
           QLocale::territoryToString(row->territory) + QLatin1Char(')');
}

QString strLanguageNameFromCode(const QString& code) {
    return strGetLanguageName(lLanguageIDFromCode(code));
}

qint32 lUserDefaultLanguageID() {
    const QLocale system = QLocale::system();
    const LanguageRow* sameLanguage = nullptr;
    for (const LanguageRow& row : kLanguages) {
        if (row.language != system.language()) {
            continue;
        }
        if (row.territory == system.territory()) {
            return row.id;
        }
        if (sameLanguage == nullptr) {
            sameLanguage = &row;
        }
    }
    return sameLanguage != nullptr ? sameLanguage->id : 1033;
}

QString languageFilePrefix() {
    return QStringLiteral("BrandingRes_");
}

void InitalizeLanguages(LanguageState& state, const QString& installDir, qint32 userDefaultId) {
    if (state.lCurrentLanguageID == 0) {
        state.lCurrentLanguageID = userDefaultId;
    }

    // Sorted by name ignoring case, as a Windows folder lists its files.
    const QFileInfoList files =
        QDir(installDir)
            .entryInfoList({languageFilePrefix() + QLatin1Char('*')}, QDir::Files | QDir::Readable,
                           QDir::Name | QDir::IgnoreCase);

    const QString wanted = strLanguageCodeFromID(static_cast<quint16>(state.lCurrentLanguageID));
    state.strResourceFile.clear();
    state.astrLanguages.clear();
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        if (!name.startsWith(languageFilePrefix(), Qt::CaseInsensitive)) {
            continue;
        }
        const QString code = name.mid(languageFilePrefix().size(), 3);
        if (!isThreeLetters(code)) {
            continue;
        }
        state.astrLanguages << code;
        // The file of the current language is found whatever the case of its name.
        if (state.strResourceFile.isEmpty() &&
            name.compare(languageFilePrefix() + wanted + QStringLiteral(".dll"),
                         Qt::CaseInsensitive) == 0) {
            state.strResourceFile = file.absoluteFilePath();
        }
    }
    // Translations add their languages, and English, the language built in, beside them.
    state.translations = findTranslations(installDir);
    if (!state.translations.isEmpty()) {
        if (!state.astrLanguages.contains(QStringLiteral("ENU"), Qt::CaseInsensitive)) {
            state.astrLanguages.prepend(QStringLiteral("ENU"));
        }
        for (const Translation& translation : std::as_const(state.translations)) {
            const QString code =
                strLanguageCodeFromID(static_cast<quint16>(translation.languageId));
            if (!state.astrLanguages.contains(code, Qt::CaseInsensitive)) {
                state.astrLanguages << code;
            }
        }
    }
    if (state.astrLanguages.isEmpty()) {
        state.astrLanguages << QString();
    }
}

QString translationsFolder(const QString& installDir) {
    return QDir(installDir).filePath(QStringLiteral("translations"));
}

QList<Translation> findTranslations(const QString& installDir) {
    const QString prefix = QStringLiteral("tarvelin_");
    const QFileInfoList files =
        QDir(translationsFolder(installDir))
            .entryInfoList({prefix + QStringLiteral("*.qm")}, QDir::Files | QDir::Readable,
                           QDir::Name | QDir::IgnoreCase);
    QList<Translation> found;
    for (const QFileInfo& file : files) {
        const QString localeName = file.completeBaseName().mid(prefix.size());
        const QLocale locale(localeName);
        // A name Qt does not know falls back to the C locale: not a language to offer.
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
            continue;
        }
        qint32 id = 0;
        for (const LanguageRow& row : kLanguages) {
            if (row.code == nullptr || row.language != locale.language()) {
                continue;
            }
            if (id == 0 || row.territory == locale.territory()) {
                id = row.id;
            }
            if (row.territory == locale.territory()) {
                break;
            }
        }
        if (id != 0) {
            found.append({id, localeName, file.absoluteFilePath()});
        }
    }
    return found;
}

const Translation* translationFor(const LanguageState& state, qint32 languageId) {
    const LanguageRow* wanted = rowForId(languageId);
    if (wanted == nullptr) {
        return nullptr;
    }
    for (const Translation& translation : state.translations) {
        if (translation.languageId == languageId) {
            return &translation;
        }
    }
    // A regional variant (German, Austria) takes the translation of its language.
    for (const Translation& translation : state.translations) {
        const LanguageRow* row = rowForId(translation.languageId);
        if (row != nullptr && row->language == wanted->language) {
            return &translation;
        }
    }
    return nullptr;
}

QString nativeLanguageName(qint32 languageId) {
    const LanguageRow* row = rowForId(languageId);
    if (row == nullptr) {
        return QStringLiteral("(error)");
    }
    if (row->language == QLocale::English) {
        return QStringLiteral("English");
    }
    QString name = QLocale(row->language, row->territory).nativeLanguageName();
    if (name.isEmpty()) {
        return strGetLanguageName(languageId);
    }
    name[0] = name.at(0).toUpper();
    return name;
}

QList<LanguageItem> languageItems(const LanguageState& state) {
    QList<LanguageItem> items;
    if (state.astrLanguages.size() > 1) {
        for (const QString& code : state.astrLanguages) {
            const qint32 id = lLanguageIDFromCode(code);
            items.append({state.translations.isEmpty() ? strLanguageNameFromCode(code)
                                                       : nativeLanguageName(id),
                          id});
        }
    } else {
        items.append({QStringLiteral("No languages loaded"), 1033});
    }
    return items;
}

bool installTranslation(const LanguageState& state) {
    static QTranslator program;
    static QTranslator qtOwn;
    static bool installed = false;
    if (installed) {
        QCoreApplication::removeTranslator(&qtOwn);
        QCoreApplication::removeTranslator(&program);
        installed = false;
    }
    const Translation* translation = translationFor(state, state.lCurrentLanguageID);
    if (translation == nullptr) {
        return true;
    }
    if (!program.load(translation->file)) {
        return false;
    }
    if (qtOwn.load(QStringLiteral("qtbase_") + translation->localeName,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtOwn);
    }
    QCoreApplication::installTranslator(&program);
    installed = true;
    return true;
}

LanguageFont fontForLanguage(qint32 languageId) {
    switch (languageId) {
        case 1042:  // Korean: Gulim
            return {129, QString::fromUtf16(u"\uAD74\uB9BC")};
        case 1028:  // Chinese (Taiwan): PMingLiU
            return {136, QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4")};
        case 1041:  // Japanese: MS PGothic
            return {128, QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF")};
        case 2052:  // Chinese (PRC): SimSun
            return {134, QString::fromUtf16(u"\u5B8B\u4F53")};
        default:
            return {1, QString()};
    }
}

QLocale uiLocale() {
    const LanguageRow* row = rowForId(programLanguageState().lCurrentLanguageID);
    return row != nullptr ? QLocale(row->language, row->territory)
                          : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString strVersionLabel(int major, int minor, int revision) {
    return QCoreApplication::translate("Localize", " %1.%2 Build %3")
        .arg(major)
        .arg(minor)
        .arg(revision);
}

QString strVersionLabel() {
    return strVersionLabel(TARVELIN_VERSION_MAJOR, TARVELIN_VERSION_MINOR, TARVELIN_VERSION_PATCH);
}

}  // namespace tarvelin::modLocalize
