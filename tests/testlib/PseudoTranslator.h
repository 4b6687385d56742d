#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

namespace tarvelin::test {

/**
 * A translation into no real language: every text the program marks comes back wrapped in
 * ⟦ ⟧. Installing it shows which texts of a window follow a language change and which were
 * left in English (they lack the brackets).
 */
class PseudoTranslator : public QTranslator {
public:
    static QString open() { return QStringLiteral("\u27E6"); }
    static QString close() { return QStringLiteral("\u27E7"); }

    QString translate(const char* /*context*/, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (source == nullptr || *source == '\0') {
            return {};
        }
        return open() + QString::fromUtf8(source) + close();
    }
    bool isEmpty() const override { return false; }
};

/** Installs a PseudoTranslator for the lifetime of this object. */
class PseudoLanguage {
public:
    PseudoLanguage() { QCoreApplication::installTranslator(&m_translator); }
    ~PseudoLanguage() { QCoreApplication::removeTranslator(&m_translator); }
    PseudoLanguage(const PseudoLanguage&) = delete;
    PseudoLanguage& operator=(const PseudoLanguage&) = delete;

private:
    PseudoTranslator m_translator;
};

/** One visible text of a window and where it was found. */
struct ShownText {
    QString where;
    QString text;
};

namespace detail {

inline QString describe(const QObject* object, const char* what) {
    return QStringLiteral("%1 (%2) %3")
        .arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()),
             QString::fromLatin1(what));
}

inline void addMenuTexts(const QMenu* menu, QList<ShownText>& out) {
    out.append({describe(menu, "title"), menu->title()});
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        out.append({describe(action, "text"), action->text()});
        if (action->menu() != nullptr) {
            addMenuTexts(action->menu(), out);
        }
    }
}

}  // namespace detail

/**
 * The words a user reads on \a window at a glance: its title, labels, buttons, group titles,
 * tab captions, menus, combo items, table headers and tool tips. Texts without a letter
 * (numbers, times, separators) are left out.
 */
inline QList<ShownText> shownTexts(QWidget* window) {
    QList<ShownText> texts;
    texts.append({detail::describe(window, "window title"), window->windowTitle()});
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty()) {
            texts.append({detail::describe(widget, "tool tip"), widget->toolTip()});
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts.append({detail::describe(widget, "text"), label->text()});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts.append({detail::describe(widget, "text"), button->text()});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts.append({detail::describe(widget, "title"), group->title()});
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts.append({detail::describe(widget, "tab"), tabs->tabText(i)});
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                texts.append({detail::describe(widget, "item"), combo->itemText(i)});
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (header->model() != nullptr && header->isVisible()) {
                for (int i = 0; i < header->count(); ++i) {
                    texts.append({detail::describe(widget, "header"),
                                  header->model()
                                      ->headerData(i, header->orientation(), Qt::DisplayRole)
                                      .toString()});
                }
            }
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (const QAction* action : bar->actions()) {
                if (action->menu() != nullptr) {
                    detail::addMenuTexts(action->menu(), texts);
                }
            }
        }
    }
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QList<ShownText> wordy;
    for (const ShownText& shown : texts) {
        if (shown.text.contains(letter)) {
            wordy.append(shown);
        }
    }
    return wordy;
}

/** The shown texts of \a window that a PseudoTranslator did not reach, as readable lines. */
inline QStringList untranslatedTexts(QWidget* window, const QStringList& exceptObjectNames = {}) {
    QStringList missing;
    for (const ShownText& shown : shownTexts(window)) {
        const QString name = shown.where.section(QLatin1Char(' '), 0, 0);
        if (exceptObjectNames.contains(name)) {
            continue;
        }
        if (!shown.text.contains(PseudoTranslator::open())) {
            missing << shown.where + QStringLiteral(": ") + shown.text;
        }
    }
    return missing;
}

}  // namespace tarvelin::test
