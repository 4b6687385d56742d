#include "core/support/Localize.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace tarvelin::localize {

namespace {

const QString kEnglish = QStringLiteral("en");

bool isKnownLanguage(const QLocale& locale) {
    // A name Qt does not know falls back to the C locale.
    return locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage;
}

bool isKnownLanguage(const QString& name) {
    return !name.isEmpty() && isKnownLanguage(QLocale(name));
}

}  // namespace

LanguageState& programLanguageState() {
    static LanguageState state;
    return state;
}

QString userLanguage() {
    const QLocale system = QLocale::system();
    return isKnownLanguage(system) ? system.name() : QStringLiteral("en_US");
}

void findLanguages(LanguageState& state, const QString& installDir, const QString& userDefault) {
    if (state.currentLanguage.isEmpty()) {
        state.currentLanguage = userDefault;
    }
    state.translations = findTranslations(installDir);
    state.offeredLanguages.clear();
    if (state.translations.isEmpty()) {
        return;
    }
    // English, the language built in, beside the translations.
    state.offeredLanguages << kEnglish;
    for (const Translation& translation : std::as_const(state.translations)) {
        if (!state.offeredLanguages.contains(translation.localeName)) {
            state.offeredLanguages << translation.localeName;
        }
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
        if (isKnownLanguage(localeName)) {
            found.append({localeName, file.absoluteFilePath()});
        }
    }
    return found;
}

bool sameLanguage(const QString& a, const QString& b) {
    return isKnownLanguage(a) && isKnownLanguage(b) &&
           QLocale(a).language() == QLocale(b).language();
}

const Translation* translationFor(const LanguageState& state, const QString& language) {
    if (!isKnownLanguage(language)) {
        return nullptr;
    }
    for (const Translation& translation : state.translations) {
        if (translation.localeName == language) {
            return &translation;
        }
    }
    // A regional variant (German, Austria) takes the translation of its language.
    for (const Translation& translation : state.translations) {
        if (sameLanguage(translation.localeName, language)) {
            return &translation;
        }
    }
    return nullptr;
}

QString nativeLanguageName(const QString& language) {
    if (!isKnownLanguage(language)) {
        return language;
    }
    const QLocale locale(language);
    // Qt names English by its region ("American English"); the menu names the language.
    if (locale.language() == QLocale::English) {
        return QStringLiteral("English");
    }
    QString name = locale.nativeLanguageName();
    if (name.isEmpty()) {
        return language;
    }
    name[0] = name.at(0).toUpper();
    return name;
}

QList<LanguageItem> languageItems(const LanguageState& state) {
    QList<LanguageItem> items;
    if (state.offeredLanguages.size() > 1) {
        for (const QString& language : state.offeredLanguages) {
            items.append({nativeLanguageName(language), language});
        }
    } else {
        items.append({QStringLiteral("No languages loaded"), kEnglish});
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
    const Translation* translation = translationFor(state, state.currentLanguage);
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

QString fontFamilyForLanguage(const QString& language) {
    if (!isKnownLanguage(language)) {
        return QString();
    }
    const QLocale locale(language);
    switch (locale.language()) {
        case QLocale::Korean:  // Gulim
            return QString::fromUtf16(u"\uAD74\uB9BC");
        case QLocale::Japanese:  // MS PGothic
            return QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
        case QLocale::Chinese:
            return locale.script() == QLocale::TraditionalHanScript
                       ? QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4")  // PMingLiU
                       : QString::fromUtf16(u"\u5B8B\u4F53");             // SimSun
        default:
            return QString();
    }
}

QLocale uiLocale() {
    const QString& language = programLanguageState().currentLanguage;
    return isKnownLanguage(language) ? QLocale(language)
                                     : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString helpPagePath(const QString& installDir, const QString& language) {
    const QDir folder(installDir);
    const QString english = folder.absoluteFilePath(QStringLiteral("Tarvelin.htm"));
    if (!isKnownLanguage(language)) {
        return english;
    }
    const QLocale locale(language);
    // "de_AT" as given, then the language alone ("de"), as Qt names its translations.
    QStringList names{QString(language).replace(QLatin1Char('-'), QLatin1Char('_'))};
    const QString bare = locale.name().section(QLatin1Char('_'), 0, 0);
    if (!names.contains(bare)) {
        names << bare;
    }
    for (const QString& name : names) {
        const QString page = folder.absoluteFilePath(QStringLiteral("Tarvelin_%1.htm").arg(name));
        if (QFileInfo(page).isFile()) {
            return page;
        }
    }
    return english;
}

QString dayFormat(DayForm form) {
    // Qt date formats: dddd the weekday, ddd its short name, d the day, MMMM the month,
    // MMM its short name, yyyy the year; anything else stands as it is.
    switch (form) {
        case DayForm::Long:
            //: the one long form of a day (a Qt date format): "Saturday, 12 December 2026"
            return QCoreApplication::translate("Localize", "dddd, d MMMM yyyy");
        case DayForm::Short:
            //: the one short form of a day (a Qt date format): "Sat 12 Dec 2026"
            return QCoreApplication::translate("Localize", "ddd d MMM yyyy");
        case DayForm::ShortNoYear:
            //: the short form without the year (a Qt date format): "Sat 12 Dec"; keep it short,
            //: charts write one under each day
            return QCoreApplication::translate("Localize", "ddd d MMM");
        case DayForm::Date:
            //: a day without its weekday (a Qt date format): "12 Dec 2026"
            return QCoreApplication::translate("Localize", "d MMM yyyy");
    }
    return {};
}

QString dayText(QDate day, DayForm form, const QLocale& locale) {
    return locale.toString(day, dayFormat(form));
}

QString languageSettingKey() {
    return QStringLiteral("Language/Id");
}

QString rememberedLanguage(const QSettings& settings) {
    const QString stored = settings.value(languageSettingKey()).toString().trimmed();
    bool isNumber = false;
    const int windowsId = stored.toInt(&isNumber);
    if (isNumber) {
        // Earlier versions kept the Windows language id of the menu item chosen; these three
        // are all their menu could offer.
        switch (windowsId) {
            case 1033:
                return kEnglish;
            case 1031:
                return QStringLiteral("de");
            case 1041:
                return QStringLiteral("ja");
            default:
                return QString();
        }
    }
    return isKnownLanguage(stored) ? stored : QString();
}

void rememberLanguage(QSettings& settings, const QString& language) {
    settings.setValue(languageSettingKey(), language);
}

QString versionLabel(int major, int minor, int revision) {
    return QCoreApplication::translate("Localize", " %1.%2 Build %3")
        .arg(major)
        .arg(minor)
        .arg(revision);
}

QString versionLabel() {
    return versionLabel(TARVELIN_VERSION_MAJOR, TARVELIN_VERSION_MINOR, TARVELIN_VERSION_PATCH);
}

}  // namespace tarvelin::localize
