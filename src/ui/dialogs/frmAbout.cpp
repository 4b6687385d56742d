/*
 * Shows the about box and lets the user switch the program language from a pop-up menu. The
 * constructor lays out a drawn logo, the product texts, a rich-text link and OK, then calls
 * fill(). fill() loads the languages into the shared LanguageState through modLocalize and builds
 * one menu action per language, storing the language ID as text in the action's data. Clicking the
 * link pops the menu up at the pointer. Picking an entry parses that ID back, asks modLocalize to
 * switch (which changes the state held by reference), and re-syncs the check marks to the language
 * current afterwards.
 */
#include "ui/dialogs/frmAbout.h"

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

#include <cmath>

namespace tarvelin {

namespace {

// Creates a label parented to parent, with the Latin-1 name as its object name.
QLabel* label(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

frmAbout::frmAbout(const QString& installDir, modLocalize::LanguageState& languages,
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
    // Scales the label's own point size by 1.6; for example, 9 pt becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblProductName->setFont(titleFont);

    lblVersionTitle = label(this, QString(), "lblVersionTitle");
    lblVersion = label(this, QString(), "lblVersion");
    lblDescription = label(this, QString(), "lblDescription");
    lblDescription->setWordWrap(true);
    lblCopyright = label(this, QString(), "lblCopyright");

    lblChangeLanguage = label(this, QString(), "lblChangeLanguage");
    // Rich text plus link interaction makes the label emit linkActivated, whose href the lambda
    // ignores.
    lblChangeLanguage->setTextFormat(Qt::RichText);
    lblChangeLanguage->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                               Qt::LinksAccessibleByKeyboard);
    connect(lblChangeLanguage, &QLabel::linkActivated, this,
            [this](const QString&) { lblChangeLanguage_Click(); });

    // Parented to the dialog, so the menu and its actions are deleted with it.
    mnuSelectLanguage = new QMenu(this);
    mnuSelectLanguage->setObjectName(QStringLiteral("mnuSelectLanguage"));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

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

    fill();
}

void frmAbout::retranslateUi() {
    setWindowTitle(tr("Tarvelin for Ostrelle"));
    lblProductName->setText(tr("Tarvelin for Ostrelle"));
    lblVersionTitle->setText(tr("Version:"));
    lblVersion->setText(modLocalize::strVersionLabel());
    lblDescription->setText(
        tr("Port and call activity analysis for Halcyra Ostrelle voice-messaging servers."));
    lblCopyright->setText(
        tr("Copyright \u00A9 2026 Brevand. All rights reserved.\n"
           "Halcyra and Ostrelle are trademarks of Brevand."));
    lblChangeLanguage->setText(
        QStringLiteral("<a href=\"#language\">%1</a>").arg(tr("Change Language").toHtmlEscaped()));
    mnuSelectLanguage->setTitle(tr("Select Language"));
    cmdOK->setText(tr("OK"));
    // With one menu entry and at most one loaded language, that entry is relabelled here rather
    // than in fill, so the label follows each language change.
    const QList<QAction*> items = languageItems();
    if (items.size() == 1 && m_languages.astrLanguages.size() <= 1) {
        items.first()->setText(tr("No languages loaded"));
    }
}

void frmAbout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

void frmAbout::fill() {
    // Runs on every fill, with the install folder and the user's default language ID.
    modLocalize::InitalizeLanguages(m_languages, m_installDir,
                                    modLocalize::lUserDefaultLanguageID());

    // Clearing first keeps a repeated fill from adding duplicate entries.
    mnuSelectLanguage->clear();
    const QList<modLocalize::LanguageItem> items = modLocalize::languageItems(m_languages);
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = mnuSelectLanguage->addAction(items.at(i).caption);
        item->setObjectName(QStringLiteral("mnuLanguageList"));
        // The ID is stored as decimal text; mnuLanguageList_Click parses it back.
        item->setData(QString::number(items.at(i).languageId));
        // Check marks only appear when there is a choice; a single entry stays uncheckable.
        if (items.size() > 1) {
            item->setCheckable(true);
            item->setChecked(items.at(i).languageId == m_languages.lCurrentLanguageID);
        }
        // The lambda captures the position, not the action; the handler looks the action up by
        // that position in the menu's current list.
        connect(item, &QAction::triggered, this, [this, i] { mnuLanguageList_Click(i); });
    }
    retranslateUi();
    // Fonts for the now-current language are applied after the texts are set.
    modLocalize::ApplyLanguageFontsToAllWindows(m_languages.lCurrentLanguageID);
}

QList<QAction*> frmAbout::languageItems() const {
    return mnuSelectLanguage->actions();
}

void frmAbout::lblChangeLanguage_Click() {
    mnuSelectLanguage->popup(QCursor::pos());
}

void frmAbout::mnuLanguageList_Click(int index) {
    const QList<QAction*> items = languageItems();
    // A position outside the current list does nothing.
    if (index < 0 || index >= items.size()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    // The tag is read as a number and rounded, e.g. " 7 " gives 7; text that is no number keeps
    // the current language ID.
    const double tag = items.at(index)->data().toString().trimmed().toDouble(&ok);
    const qint32 chosen =
        ok ? static_cast<qint32>(std::lround(tag)) : m_languages.lCurrentLanguageID;
    // A default QSettings, whose location comes from the application's organisation and name
    // settings.
    QSettings settings;
    const bool switched =
        modLocalize::switchProgramLanguage(m_languages, m_installDir, chosen, settings);
    // The check marks follow lCurrentLanguageID as it stands after the call, so a failed switch
    // leaves the earlier language checked.
    for (QAction* item : items) {
        item->setChecked(item->data().toString().toInt() == m_languages.lCurrentLanguageID);
    }
    // The cursor is restored before any warning, so the message box does not show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!switched) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The translation into %1 could not be read. Reinstall the "
                                "program to repair its language files.")
                                 .arg(items.at(index)->text()));
    }
}

void frmAbout::cmdOK_Click() {
    accept();
}

}  // namespace tarvelin
