/*
 * Builds a modal login form that holds a RemoteConnectionController and does no connection work of
 * its own: its widgets only mirror the controller's fields. Data moves two ways. pullFields copies
 * the four widget texts into the controller before each controller step, and pushFields writes the
 * controller's server list, fields and keyring note back afterwards. While pushFields runs, the
 * m_pushing flag makes the server box's activated handler do nothing. The constructor asks the
 * controller to fill its fields and pushes them once; showEvent sizes and centres the dialog, then
 * focuses the field the controller names.
 */
#include "ui/dialogs/LoginDialog.h"

#include "core/support/WindowPlacement.h"
#include "core/support/WorkStationInfo.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/Named.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvelin {

// An empty userName falls back to the name WorkStationInfo reports before the controller is built.
LoginDialog::LoginDialog(DataSource& source, Prompt& prompt, QSettings& settings,
                         const QString& installDir, const QString& dataDir, QWidget* parent,
                         const QString& userName)
    : QDialog(parent),
      m_controller(source, prompt, settings, installDir, dataDir,
                   userName.isEmpty() ? WorkStationInfo::instance().userName() : userName),
      m_installDir(installDir) {
    setObjectName(QStringLiteral("frmRemoteConnection"));
    setModal(true);

    serverLabel = named(new QLabel, "lblServer");
    portLabel = named(new QLabel, "lblPort");
    loginLabel = named(new QLabel, "lblLogin");
    passwordLabel = named(new QLabel, "lblPassword");
    serverBox = named(new QComboBox, "txtServer");
    // Editable so a server outside the list can be typed; NoInsert keeps typed text out of the
    // item list, so the items stay exactly the controller's serverList, which pushFields compares
    // against.
    serverBox->setEditable(true);
    serverBox->setInsertPolicy(QComboBox::NoInsert);
    serverBox->setMinimumContentsLength(28);
    portField = named(new QLineEdit, "txtPort");
    loginField = named(new QLineEdit, "txtLogin");
    passwordField = named(new QLineEdit, "txtPassword");
    passwordField->setEchoMode(QLineEdit::Password);
    serverLabel->setBuddy(serverBox);
    portLabel->setBuddy(portField);
    loginLabel->setBuddy(loginField);
    passwordLabel->setBuddy(passwordField);
    keyringLabel = named(new QLabel, "lblKeyring");
    keyringLabel->setWordWrap(true);
    // Starts hidden; pushFields shows it only while the controller's keyringNote is non-empty.
    keyringLabel->setVisible(false);

    connectButton = named(new QPushButton, "cmdConnect");
    cancelButton = named(new QPushButton, "cmdCancel");
    helpButton = named(new QPushButton, "cmdHelp");
    // As the default button, OK is the one Enter triggers from the text fields.
    connectButton->setDefault(true);
    // A click must not take the focus from the port box: OK checks the port itself, and
    // Cancel must work whatever the port holds.
    for (QPushButton* b : {connectButton, cancelButton, helpButton}) {
        b->setFocusPolicy(Qt::TabFocus);
    }

    auto* fields = new QGridLayout;
    fields->addWidget(serverLabel, 0, 0);
    fields->addWidget(serverBox, 0, 1);
    fields->addWidget(portLabel, 1, 0);
    fields->addWidget(portField, 1, 1);
    fields->addWidget(loginLabel, 2, 0);
    fields->addWidget(loginField, 2, 1);
    fields->addWidget(passwordLabel, 3, 0);
    fields->addWidget(passwordField, 3, 1);
    // Only the input column stretches, so extra width goes to the boxes and the labels keep their
    // natural width.
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(keyringLabel);
    layout->addLayout(buttons);

    connect(connectButton, &QPushButton::clicked, this, &LoginDialog::connectClicked);
    connect(cancelButton, &QPushButton::clicked, this, &LoginDialog::cancelClicked);
    connect(helpButton, &QPushButton::clicked, this, &LoginDialog::helpClicked);
    connect(serverBox, &QComboBox::activated, this, &LoginDialog::serverChosen);
    // The filter lets eventFilter see the port box's focus-out events; it never consumes them.
    portField->installEventFilter(this);
    retranslateUi();

    // This fill and push is the only time the widgets are filled before the dialog is first shown;
    // a later showing keeps whatever the widgets hold.
    m_controller.fillFields();
    pushFields();
}

void LoginDialog::placeOnParent() {
    // Placement follows the parent's top-level window, not the parent widget itself; with no
    // parent, the dialog only gets resized on its own screen.
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* shownOn = main ? main->screen() : screen();
    if (!shownOn) {
        return;
    }
    const QRect room = shownOn->availableGeometry();
    // Title bars use a bolder font than the dialog's; a title cut in the middle says nothing.
    QFont titleFont = font();
    titleFont.setBold(true);
    // The width is the larger of the size hint and what widthForTitle gives for the bold title,
    // capped at the screen's free width. For example, a hint of 300 and a title needing 420 give
    // 420, but only 400 on a 400-pixel-wide screen.
    const int forTitle = widthForTitle(QFontMetrics(titleFont).horizontalAdvance(windowTitle()));
    // The height never shrinks below the current height or the size hint.
    resize(std::min(std::max(sizeHint().width(), forTitle), room.width()),
           std::max(height(), sizeHint().height()));
    if (!main) {
        return;
    }
    // Frame size minus client size is the title bar and borders. It is added so the centring uses
    // the outer size the dialog will take on screen.
    const QSize decoration = main->frameGeometry().size() - main->geometry().size();
    move(centredPlacement(room, main->frameGeometry(), size() + decoration).topLeft());
}

void LoginDialog::retranslateUi() {
    setWindowTitle(tr("Brevand Halcyra Ostrelle Remote Login"));
    serverLabel->setText(tr("Server:"));
    portLabel->setText(tr("Port:"));
    loginLabel->setText(tr("Login:"));
    passwordLabel->setText(tr("Password:"));
    connectButton->setText(tr("&OK"));
    cancelButton->setText(tr("&Cancel"));
    helpButton->setText(tr("&Help"));
}

void LoginDialog::changeEvent(QEvent* event) {
    // Texts are redone before the base class sees the language change.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

QString LoginDialog::serverText() const {
    return serverBox->currentText();
}

QWidget* LoginDialog::widgetFor(RemoteConnectionController::Field field) const {
    switch (field) {
        case RemoteConnectionController::Field::Server:
            return serverBox;
        case RemoteConnectionController::Field::Port:
            return portField;
        case RemoteConnectionController::Field::Login:
            return loginField;
        case RemoteConnectionController::Field::Password:
            return passwordField;
    }
    // Reached only for a value outside the four enumerators; the server box then takes focus.
    return serverBox;
}

void LoginDialog::pullFields() {
    // For an editable combo box, currentText is whatever is typed, not only a list entry.
    m_controller.fields.server = serverBox->currentText();
    m_controller.fields.port = portField->text();
    m_controller.fields.login = loginField->text();
    m_controller.fields.password = passwordField->text();
}

void LoginDialog::pushFields() {
    m_pushing = true;
    const RemoteConnectionController& c = m_controller;
    QStringList items;
    // The items are rebuilt only when they differ from serverList, so mirroring an unchanged list
    // leaves the box's entries alone.
    for (int i = 0; i < serverBox->count(); ++i) {
        items.append(serverBox->itemText(i));
    }
    if (items != c.serverList) {
        serverBox->clear();
        serverBox->addItems(c.serverList);
    }
    // An exact match becomes the current item; setEditText then runs in every case, so a server
    // missing from the list still shows as typed.
    const int index = serverBox->findText(c.fields.server, Qt::MatchExactly);
    if (index >= 0) {
        serverBox->setCurrentIndex(index);
    }
    serverBox->setEditText(c.fields.server);
    portField->setText(c.fields.port);
    loginField->setText(c.fields.login);
    passwordField->setText(c.fields.password);
    keyringLabel->setText(c.keyringNote);
    keyringLabel->setVisible(!c.keyringNote.isEmpty());
    m_pushing = false;
}

void LoginDialog::showEvent(QShowEvent* event) {
    // Size and position are set before the base show handling, and focus is set after it.
    placeOnParent();
    QDialog::showEvent(event);
    focusFirstEmptyField();
}

void LoginDialog::focusFirstEmptyField() {
    // Pulled first so the controller's focusField judges the texts now in the widgets.
    pullFields();
    widgetFor(m_controller.focusField())->setFocus(Qt::OtherFocusReason);
}

void LoginDialog::serverChosen(int index) {
    // Ignores activations caused by pushFields rewriting the box, and a negative index.
    if (m_pushing || index < 0) {
        return;
    }
    // Pulling first keeps the other typed entries; the controller may change any field for the
    // chosen server, so all of them are pushed back.
    pullFields();
    m_controller.serverChosen(serverBox->itemText(index));
    pushFields();
}

bool LoginDialog::validatePort() {
    m_controller.fields.port = portField->text();
    if (m_controller.validatePort()) {
        return true;
    }
    // On rejection the box is emptied and takes the focus back, so the user stays on the port.
    portField->clear();
    portField->setFocus(Qt::OtherFocusReason);
    return false;
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    // The isVisible test ignores focus lost while the dialog is hidden or closing.
    if (watched == portField && event->type() == QEvent::FocusOut && isVisible()) {
        // Only a move to another control of this dialog; a message box or another window
        // taking the focus is no "leaving the box".
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The widget read here is the one now taking focus, which is how the code tells where the
        // focus went.
        const QWidget* next = QApplication::focusWidget();
        const bool toSibling = next != nullptr && next != portField && isAncestorOf(next);
        // Focus set from code (OtherFocusReason), window activation and popups do not count, and
        // moving to Cancel is exempt so that Cancel works with any port text.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) &&
            toSibling && next != cancelButton) {
            if (!isPortText(portField->text())) {
                // Deferred by a zero timer, so the check and its message run after the focus move
                // has finished; the focus given back to the port box is then not overtaken by that
                // move.
                QTimer::singleShot(0, this, [this] { validatePort(); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoginDialog::connectClicked() {
    pullFields();
    // connect runs on the GUI thread, so the wait cursor shows and OK and Cancel are disabled
    // until it returns. Both are restored before the result is handled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    connectButton->setEnabled(false);
    cancelButton->setEnabled(false);
    const auto result = m_controller.connect();
    connectButton->setEnabled(true);
    cancelButton->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Pushed in every outcome, since the connection attempt may change fields or the keyring note.
    pushFields();
    switch (result) {
        case RemoteConnectionController::ConnectResult::Connected:
            accept();
            break;
        case RemoteConnectionController::ConnectResult::Refused:
            // Refused puts focus on the field the controller blames; Failed leaves the dialog open
            // as it is.
            widgetFor(m_controller.refusedField)->setFocus(Qt::OtherFocusReason);
            break;
        case RemoteConnectionController::ConnectResult::Failed:
            break;
    }
}

void LoginDialog::cancelClicked() {
    reject();
}

void LoginDialog::reject() {
    // Cancel, Escape and the close box all end here, so the controller is told before the dialog
    // hides.
    m_controller.cancel();
    QDialog::reject();
}

void LoginDialog::helpClicked() {
    showHelpViewer(m_installDir, this, true);
}

}  // namespace tarvelin
