/*
 * Builds the About box once. Then fill finds the installed languages, puts one menu action per
 * language under the Change Language link, and sets every text. Choosing an action hands its
 * language to switchProgramLanguage and moves the check marks to the state's current language. A
 * LanguageChange event makes retranslateUi set every text again, and fill applies the current
 * language's fonts to all windows.
 */
#include "ui/dialogs/AboutDialog.h"

#include "ui/common/LanguageChoice.h"
#include "ui/common/LanguageFonts.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace tarvelin {

namespace {

// The label is parented so that the dialog deletes it.
QLabel* label(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

AboutDialog::AboutDialog(const QString& installDir, localize::LanguageState& languages,
                         QWidget* parent)
    : QDialog(parent), m_installDir(installDir), m_languages(languages) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    // The maker's mark: a plain coloured block with the initial, no image files needed.
    auto* logo = label(this, QStringLiteral("T"), "imgLogo");
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(64, 64);
    logo->setStyleSheet(
        QStringLiteral("QLabel { background: #1f4e79; color: white; font-size: 36px; "
                       "font-weight: bold; border-radius: 8px; }"));

    lblProductName = label(this, QString(), "lblProductName");
    QFont titleFont = lblProductName->font();
    // The title is scaled from the label's own point size, so it grows with the program's font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblProductName->setFont(titleFont);

    lblVersionTitle = label(this, QString(), "lblVersionTitle");
    lblVersion = label(this, QString(), "lblVersion");
    lblDescription = label(this, QString(), "lblDescription");
    lblDescription->setWordWrap(true);
    lblCopyright = label(this, QString(), "lblCopyright");

    lblChangeLanguage = label(this, QString(), "lblChangeLanguage");
    // Rich text with an anchor turns the label into a link, and any link it raises opens the
    // language menu.
    lblChangeLanguage->setTextFormat(Qt::RichText);
    lblChangeLanguage->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                               Qt::LinksAccessibleByKeyboard);
    connect(lblChangeLanguage, &QLabel::linkActivated, this,
            [this](const QString&) { showLanguageMenu(); });

    mnuSelectLanguage = new QMenu(this);
    mnuSelectLanguage->setObjectName(QStringLiteral("mnuSelectLanguage"));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Being the default button, OK closes the box on Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* version = new QHBoxLayout;
    version->addWidget(lblVersionTitle);
    version->addWidget(lblVersion);
    version->addStretch();

    auto* text = new QVBoxLayout;
    text->addWidget(lblProductName);
    text->addLayout(version);
    text->addWidget(lblDescription);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblChangeLanguage);
    bottom->addStretch();
    bottom->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addWidget(lblCopyright);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    setMinimumWidth(420);

    // This comes last, once every widget exists, because fill sets their texts.
    fill();
}

void AboutDialog::retranslateUi() {
    setWindowTitle(tr("Tarvelin for Ostrelle"));
    lblProductName->setText(tr("Tarvelin for Ostrelle"));
    lblVersionTitle->setText(tr("Version:"));
    lblVersion->setText(localize::versionLabel());
    lblDescription->setText(
        tr("Port and call activity analysis for Halcyra Ostrelle voice-messaging servers."));
    lblCopyright->setText(
        tr("Copyright \u00A9 2026 Brevand. All rights reserved.\n"
           "Halcyra and Ostrelle are trademarks of Brevand."));
    lblChangeLanguage->setText(
        QStringLiteral("<a href=\"#language\">%1</a>").arg(tr("Change Language").toHtmlEscaped()));
    mnuSelectLanguage->setTitle(tr("Select Language"));
    cmdOK->setText(tr("OK"));
    const QList<QAction*> items = languageItems();
    // A single menu item with at most one language offered means no translation was found, so its
    // caption is replaced by that message.
    if (items.size() == 1 && m_languages.offeredLanguages.size() <= 1) {
        items.first()->setText(tr("No languages loaded"));
    }
}

void AboutDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

void AboutDialog::fill() {
    // Each fill scans the install folder again and rebuilds the menu from scratch.
    localize::findLanguages(m_languages, m_installDir, localize::userLanguage());

    mnuSelectLanguage->clear();
    const QList<localize::LanguageItem> items = localize::languageItems(m_languages);
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = mnuSelectLanguage->addAction(items.at(i).caption);
        item->setObjectName(QStringLiteral("mnuLanguageList"));
        item->setData(items.at(i).language);
        // Check marks appear only when there is a choice; a lone item stays a plain entry.
        if (items.size() > 1) {
            item->setCheckable(true);
            item->setChecked(
                localize::sameLanguage(items.at(i).language, m_languages.currentLanguage));
        }
        // The index is captured, and chooseLanguage reads the language back from the action's
        // data.
        connect(item, &QAction::triggered, this, [this, i] { chooseLanguage(i); });
    }
    retranslateUi();
    // Windows that are already open get the current language's fonts too, not only this dialog.
    localize::applyLanguageFontsToAllWindows(m_languages.currentLanguage);
}

QList<QAction*> AboutDialog::languageItems() const {
    return mnuSelectLanguage->actions();
}

void AboutDialog::showLanguageMenu() {
    mnuSelectLanguage->popup(QCursor::pos());
}

void AboutDialog::chooseLanguage(int index) {
    const QList<QAction*> items = languageItems();
    // Indexes out of range are ignored.
    if (index < 0 || index >= items.size()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSettings settings;
    const bool switched = localize::switchProgramLanguage(
        m_languages, m_installDir, items.at(index)->data().toString(), settings);
    // The marks follow the state's current language rather than the clicked item.
    for (QAction* item : items) {
        item->setChecked(
            localize::sameLanguage(item->data().toString(), m_languages.currentLanguage));
    }
    // The pointer is restored before the warning, so the message is not shown under the hourglass.
    QApplication::restoreOverrideCursor();
    if (!switched) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The translation into %1 could not be read. Reinstall the "
                                "program to repair its language files.")
                                 .arg(items.at(index)->text()));
    }
}

}  // namespace tarvelin
