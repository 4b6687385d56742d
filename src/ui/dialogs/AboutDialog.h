#pragma once

#include "core/support/Localize.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace tarvelin {

/**
 * The About box: name, version, legal lines and the language choice. Built once per run;
 * OK hides it, so its language list is built once.
 */
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(const QString& installDir,
                         localize::LanguageState& languages = localize::programLanguageState(),
                         QWidget* parent = nullptr);

    /** The language items, in menu order. */
    QList<QAction*> languageItems() const;

public slots:
    /** Opens the language menu under the mouse. */
    void showLanguageMenu();
    /** The language item at \a index of the menu was chosen. */
    void chooseLanguage(int index);

public:
    QLabel* lblProductName = nullptr;
    QLabel* lblVersionTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblChangeLanguage = nullptr;
    QMenu* mnuSelectLanguage = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void fill();

    QString m_installDir;
    localize::LanguageState& m_languages;
};

}  // namespace tarvelin
