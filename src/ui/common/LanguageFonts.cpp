/*
 * Gives a window, and every control under it, a list of font families for a language: the
 * language's own family, then any installed East Asian fallbacks, then the program's family.
 * Before the first change, each control's own families are stored in a dynamic property. A
 * language without a family of its own puts those families back and drops the property. Only the
 * family list changes, so size and weight stay as they were.
 */
#include "ui/common/LanguageFonts.h"

#include "core/support/Localize.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QVariant>
#include <QWidget>

namespace tarvelin::localize {

namespace {

// Where a control's own families are kept while a language font replaces them.
constexpr char kOwnFamilies[] = "tarvelinOwnFontFamilies";

// Families to try after the language's own one, each kept once and only when installed. The locale
// picks two candidates for Korean, Japanese, and simplified or traditional Chinese, and one
// Japanese family is added for every language, so a language that is not CJK gets at most that
// one.
QStringList cjkFallbacks(const QString& language) {
    QStringList candidates;
    const QLocale locale(language);
    switch (locale.language()) {
        case QLocale::Korean:
            candidates = {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic")};
            break;
        case QLocale::Japanese:
            candidates = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")};
            break;
        case QLocale::Chinese:
            if (locale.script() == QLocale::TraditionalHanScript) {
                candidates = {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")};
            } else {
                candidates = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")};
            }
            break;
        default:
            break;
    }
    candidates << QStringLiteral("Noto Sans CJK JP");
    QStringList present;
    for (const QString& family : candidates) {
        if (!present.contains(family) && QFontDatabase::hasFamily(family)) {
            present << family;
        }
    }
    return present;
}

void applyToWidget(QWidget* widget, const QString& language, const QString& languageFamily) {
    QFont font = widget->font();
    if (languageFamily.isEmpty()) {
        const QVariant own = widget->property(kOwnFamilies);
        if (!own.isValid()) {
            return;  // never given a language font: nothing to undo
        }
        font.setFamilies(own.toStringList());
        // Clearing the property means a later language font records the control's families afresh.
        widget->setProperty(kOwnFamilies, QVariant());
    } else {
        setFontForLanguage(font, language);
    }
    widget->setFont(font);
}

}  // namespace

void setFontForLanguage(QFont& font, const QString& language) {
    const QString family = fontFamilyForLanguage(language);
    QStringList families;
    if (!family.isEmpty()) {
        // With no family for the language, no fallbacks are added either, and the list ends up as
        // just the program's family.
        families << family << cjkFallbacks(language);
    }
    // The program's own family last, so text still renders when none of the others exists.
    const QString appFamily = QApplication::font().family();
    if (!families.contains(appFamily)) {
        families << appFamily;
    }
    font.setFamilies(families);
}

void applyLanguageFonts(QWidget* window, const QString& language) {
    if (window == nullptr) {
        return;
    }
    const QString family = fontFamilyForLanguage(language);
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    if (!family.isEmpty()) {
        // Each control's own families are noted before any change: a parent's new font
        // would otherwise reach the children that inherit it.
        for (QWidget* control : controls) {
            // This happens only once per control, so a control already wearing one language font
            // keeps its true families on record, not that font's.
            if (!control->property(kOwnFamilies).isValid()) {
                // A font set through a single family may report an empty families list, so that
                // one family is stored instead.
                control->setProperty(kOwnFamilies, control->font().families().isEmpty()
                                                       ? QStringList{control->font().family()}
                                                       : control->font().families());
            }
        }
    }
    for (QWidget* control : controls) {
        applyToWidget(control, language, family);
    }
}

void applyLanguageFontsToAllWindows(const QString& language) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        applyLanguageFonts(window, language);
        window->update();
    }
}

}  // namespace tarvelin::localize
