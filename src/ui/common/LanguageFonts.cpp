#include "ui/common/LanguageFonts.h"

#include "core/support/Localize.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QVariant>
#include <QWidget>

namespace tarvelin::modLocalize {

namespace {

// Where a control's own families are kept while a language font replaces them.
constexpr char kOwnFamilies[] = "tarvelinOwnFontFamilies";

QStringList cjkFallbacks(qint32 languageId) {
    QStringList candidates;
    switch (languageId) {
        case 1042:
            candidates = {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic")};
            break;
        case 1028:
            candidates = {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")};
            break;
        case 1041:
            candidates = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")};
            break;
        case 2052:
            candidates = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")};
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

void applyToWidget(QWidget* widget, qint32 languageId, const QString& languageFamily) {
    QFont font = widget->font();
    if (languageFamily.isEmpty()) {
        const QVariant own = widget->property(kOwnFamilies);
        if (!own.isValid()) {
            return;  // never given a language font: nothing to undo
        }
        font.setFamilies(own.toStringList());
        widget->setProperty(kOwnFamilies, QVariant());
    } else {
        SetFontForLanguage(font, languageId);
    }
    widget->setFont(font);
}

}  // namespace

void SetFontForLanguage(QFont& font, qint32 languageId) {
    const LanguageFont choice = fontForLanguage(languageId);
    QStringList families;
    if (!choice.family.isEmpty()) {
        families << choice.family << cjkFallbacks(languageId);
    }
    // The program's own family last, so text still renders when none of the others exists.
    const QString appFamily = QApplication::font().family();
    if (!families.contains(appFamily)) {
        families << appFamily;
    }
    font.setFamilies(families);
}

void ApplyLanguageFonts(QWidget* window, qint32 languageId) {
    if (window == nullptr) {
        return;
    }
    const QString family = fontForLanguage(languageId).family;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    if (!family.isEmpty()) {
        // Each control's own families are noted before any change: a parent's new font
        // would otherwise reach the children that inherit it.
        for (QWidget* control : controls) {
            if (!control->property(kOwnFamilies).isValid()) {
                control->setProperty(kOwnFamilies, control->font().families().isEmpty()
                                                       ? QStringList{control->font().family()}
                                                       : control->font().families());
            }
        }
    }
    for (QWidget* control : controls) {
        applyToWidget(control, languageId, family);
    }
}

void ApplyLanguageFontsToAllWindows(qint32 languageId) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        ApplyLanguageFonts(window, languageId);
        window->update();
    }
}

}  // namespace tarvelin::modLocalize
