#include "support/frmAbout.h"

#include "support/LanguageFonts.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tarvelin {

namespace {

// Creates a label owned by parent, so it is deleted together with the dialog.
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
    setWindowTitle(QStringLiteral("Tarvelin for Ostrelle"));
    setModal(true);

    // The maker's mark: a plain coloured block with the initial, no image files needed.
    auto* logo = label(this, QStringLiteral("T"), "imgLogo");
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(64, 64);
    logo->setStyleSheet(
        QStringLiteral("QLabel { background: #1f4e79; color: white; font-size: 36px; "
                       "font-weight: bold; border-radius: 8px; }"));

    lblProductName = label(this, QStringLiteral("Tarvelin for Ostrelle"), "lblProductName");
    QFont titleFont = lblProductName->font();
    // Scales the current point size by 1.6; for example, a 9 pt font becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblProductName->setFont(titleFont);

    lblVersionTitle = label(this, QStringLiteral("Version:"), "lblVersionTitle");
    lblVersion = label(this, QString(), "lblVersion");
    lblDescription = label(this,
                           QStringLiteral("Port and call activity analysis for Halcyra Ostrelle "
                                          "voice-messaging servers."),
                           "lblDescription");
    lblDescription->setWordWrap(true);
    lblCopyright = label(this,
                         QStringLiteral("Copyright \u00A9 2026 Brevand. All rights reserved.\n"
                                        "Halcyra and Ostrelle are trademarks of Brevand."),
                         "lblCopyright");

    lblChangeLanguage = label(this, QStringLiteral("<a href=\"#language\">Change Language</a>"),
                              "lblChangeLanguage");
    lblChangeLanguage->setTextFormat(Qt::RichText);
    lblChangeLanguage->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                               Qt::LinksAccessibleByKeyboard);
    // Any link in the label opens the language menu; the href itself is ignored.
    connect(lblChangeLanguage, &QLabel::linkActivated, this,
            [this](const QString&) { lblChangeLanguage_Click(); });

    // Owned by the dialog but never added to a menu bar, so it appears only through popup().
    mnuSelectLanguage = new QMenu(QStringLiteral("Select Language"), this);
    mnuSelectLanguage->setObjectName(QStringLiteral("mnuSelectLanguage"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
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

    // Runs last, because fill() writes to lblVersion and mnuSelectLanguage and both must exist by
    // then.
    fill();
}

void frmAbout::fill() {
    lblVersion->setText(modLocalize::strVersionLabel());
    // Reloads m_languages from the install directory, passing the user's default language ID.
    modLocalize::InitalizeLanguages(m_languages, m_installDir,
                                    modLocalize::lUserDefaultLanguageID());

    // Cleared first so a second fill() does not append duplicates, and so action i in the menu is
    // always entry i of items.
    mnuSelectLanguage->clear();
    const QStringList& codes = m_languages.astrLanguages;
    QList<std::pair<QString, QString>> items;  // caption, tag
    if (codes.size() > 1) {
        for (const QString& code : codes) {
            items.append({modLocalize::strLanguageNameFromCode(code),
                          QString::number(modLocalize::lLanguageIDFromCode(code))});
        }
    } else {
        // With one language or none, the menu holds this single placeholder entry instead.
        items.append({QStringLiteral("No languages loaded"), QStringLiteral("1033")});
    }
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = mnuSelectLanguage->addAction(items.at(i).first);
        // Every item shares this object name, so items are told apart by index, not by name.
        item->setObjectName(QStringLiteral("mnuLanguageList"));
        item->setData(items.at(i).second);
        // The captured index is looked up again in languageItems() when the item is clicked.
        connect(item, &QAction::triggered, this, [this, i] { mnuLanguageList_Click(i); });
    }
    // Reapplies the fonts of the current language ID across all windows once the list is reloaded.
    modLocalize::ApplyLanguageFontsToAllWindows(m_languages.lCurrentLanguageID);
}

QList<QAction*> frmAbout::languageItems() const {
    // Returns the menu's actions in the order fill() added them.
    return mnuSelectLanguage->actions();
}

void frmAbout::lblChangeLanguage_Click() {
    mnuSelectLanguage->popup(QCursor::pos());
}

void frmAbout::mnuLanguageList_Click(int index) {
    const QList<QAction*> items = languageItems();
    // An index outside the current menu is ignored, and the cursor is left unchanged.
    if (index < 0 || index >= items.size()) {
        return;
    }
    // The wait cursor covers the reload and the font update and is restored at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    // The tag text is trimmed, parsed as a number and rounded: " 1033 " gives 1033, and "1033.6"
    // gives 1034.
    const double tag = items.at(index)->data().toString().trimmed().toDouble(&ok);
    // If the tag does not parse, the current ID is kept, but the languages are still reloaded and
    // the fonts reapplied.
    if (ok) {
        m_languages.lCurrentLanguageID = static_cast<qint32>(std::lround(tag));
    }
    modLocalize::InitalizeLanguages(m_languages, m_installDir,
                                    modLocalize::lUserDefaultLanguageID());
    modLocalize::ApplyLanguageFontsToAllWindows(m_languages.lCurrentLanguageID);
    QApplication::restoreOverrideCursor();
}

void frmAbout::cmdOK_Click() {
    // Closes the dialog with an Accepted result, which ends exec() if the dialog was opened that
    // way.
    accept();
}

}  // namespace tarvelin
