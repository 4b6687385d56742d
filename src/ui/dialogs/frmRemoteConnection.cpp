/*
 * Builds a modal remote-login form that holds a RemoteConnectionController, and its widgets only
 * mirror that controller's fields. pullFields copies the widget texts into the controller before
 * each step. pushFields copies the controller's server list, fields and keyring note back after
 * each step, with m_pushing set so the server box's activated handler ignores the rewrite. The
 * constructor fills and pushes the fields once and places the dialog at its parent's corner; each
 * showing focuses the field the controller names. An event filter on the port box catches a
 * non-numeric port when the user moves to another control.
 */
#include "ui/dialogs/frmRemoteConnection.h"

#include "ui/common/HelpAndAbout.h"
#include "ui/common/Named.h"
#include "core/support/WorkStationInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvelin {

frmRemoteConnection::frmRemoteConnection(DataSource& source, Prompt& prompt, QSettings& settings,
                                         const QString& installDir, const QString& dataDir,
                                         QWidget* parent, const QString& userName)
    : QDialog(parent),
      m_controller(source, prompt, settings, installDir, dataDir,
                   userName.isEmpty() ? WorkStationInfo::instance().UserName() : userName),
      m_installDir(installDir) {
    setObjectName(QStringLiteral("frmRemoteConnection"));
    setModal(true);

    lblServer = named(new QLabel, "lblServer");
    lblPort = named(new QLabel, "lblPort");
    lblLogin = named(new QLabel, "lblLogin");
    lblPassword = named(new QLabel, "lblPassword");
    txtServer = named(new QComboBox, "txtServer");
    txtServer->setEditable(true);
    // Typed text may name any server, but NoInsert keeps it out of the item list, so the list
    // stays the controller's serverList that pushFields compares with.
    txtServer->setInsertPolicy(QComboBox::NoInsert);
    txtServer->setMinimumContentsLength(28);
    txtPort = named(new QLineEdit, "txtPort");
    txtLogin = named(new QLineEdit, "txtLogin");
    txtPassword = named(new QLineEdit, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    lblServer->setBuddy(txtServer);
    lblPort->setBuddy(txtPort);
    lblLogin->setBuddy(txtLogin);
    lblPassword->setBuddy(txtPassword);
    lblKeyring = named(new QLabel, "lblKeyring");
    lblKeyring->setWordWrap(true);
    // Hidden until pushFields finds a non-empty keyringNote.
    lblKeyring->setVisible(false);

    cmdConnect = named(new QPushButton, "cmdConnect");
    cmdCancel = named(new QPushButton, "cmdCancel");
    cmdHelp = named(new QPushButton, "cmdHelp");
    cmdConnect->setDefault(true);
    // A click must not take the focus from the port box: OK checks the port itself, and
    // Cancel must work whatever the port holds.
    for (QPushButton* b : {cmdConnect, cmdCancel, cmdHelp}) {
        b->setFocusPolicy(Qt::TabFocus);
    }

    auto* fields = new QGridLayout;
    fields->addWidget(lblServer, 0, 0);
    fields->addWidget(txtServer, 0, 1);
    fields->addWidget(lblPort, 1, 0);
    fields->addWidget(txtPort, 1, 1);
    fields->addWidget(lblLogin, 2, 0);
    fields->addWidget(txtLogin, 2, 1);
    fields->addWidget(lblPassword, 3, 0);
    fields->addWidget(txtPassword, 3, 1);
    // Only the input column takes extra width.
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdConnect);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(lblKeyring);
    layout->addLayout(buttons);

    connect(cmdConnect, &QPushButton::clicked, this, &frmRemoteConnection::cmdConnect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRemoteConnection::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRemoteConnection::cmdHelp_Click);
    // Connected to activated, which is emitted for user picks from the list; pushFields' own
    // changes are filtered by m_pushing.
    connect(txtServer, &QComboBox::activated, this, &frmRemoteConnection::txtServer_Click);
    // Lets eventFilter watch the port box's focus-outs without stopping them.
    txtPort->installEventFilter(this);
    retranslateUi();

    m_controller.fillFields();
    pushFields();
    // geometry().topLeft() is the parent's client-area corner, in its own parent's coordinates
    // when the parent is not a window; with no parent, the window system places the dialog.
    if (parent != nullptr) {
        move(parent->geometry().topLeft());
    }
}

void frmRemoteConnection::retranslateUi() {
    setWindowTitle(tr("Brevand Halcyra Ostrelle Remote Login"));
    lblServer->setText(tr("Server:"));
    lblPort->setText(tr("Port:"));
    lblLogin->setText(tr("Login:"));
    lblPassword->setText(tr("Password:"));
    cmdConnect->setText(tr("&OK"));
    cmdCancel->setText(tr("&Cancel"));
    cmdHelp->setText(tr("&Help"));
}

void frmRemoteConnection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

QString frmRemoteConnection::serverText() const {
    return txtServer->currentText();
}

QWidget* frmRemoteConnection::widgetFor(RemoteConnectionController::Field field) const {
    switch (field) {
        case RemoteConnectionController::Field::Server:
            return txtServer;
        case RemoteConnectionController::Field::Port:
            return txtPort;
        case RemoteConnectionController::Field::Login:
            return txtLogin;
        case RemoteConnectionController::Field::Password:
            return txtPassword;
    }
    // Only a value outside the four enumerators reaches this; it gives the server box.
    return txtServer;
}

void frmRemoteConnection::pullFields() {
    // currentText holds the typed server, which may be no list entry.
    m_controller.fields.server = txtServer->currentText();
    m_controller.fields.port = txtPort->text();
    m_controller.fields.login = txtLogin->text();
    m_controller.fields.password = txtPassword->text();
}

void frmRemoteConnection::pushFields() {
    m_pushing = true;
    const RemoteConnectionController& c = m_controller;
    QStringList items;
    for (int i = 0; i < txtServer->count(); ++i) {
        items.append(txtServer->itemText(i));
    }
    // The list is replaced only when it differs from serverList, so an unchanged list is left
    // alone.
    if (items != c.serverList) {
        txtServer->clear();
        txtServer->addItems(c.serverList);
    }
    // An exact match is made current, then setEditText runs regardless, so an unlisted server
    // still shows.
    const int index = txtServer->findText(c.fields.server, Qt::MatchExactly);
    if (index >= 0) {
        txtServer->setCurrentIndex(index);
    }
    txtServer->setEditText(c.fields.server);
    txtPort->setText(c.fields.port);
    txtLogin->setText(c.fields.login);
    txtPassword->setText(c.fields.password);
    lblKeyring->setText(c.keyringNote);
    lblKeyring->setVisible(!c.keyringNote.isEmpty());
    // Cleared only after every widget is written, so no activation during the rewrite reaches the
    // controller.
    m_pushing = false;
}

void frmRemoteConnection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base show handling, on each showing.
    focusFirstEmptyField();
}

void frmRemoteConnection::focusFirstEmptyField() {
    // The controller chooses the field from the texts the widgets hold now.
    pullFields();
    widgetFor(m_controller.focusField())->setFocus(Qt::OtherFocusReason);
}

void frmRemoteConnection::txtServer_Click(int index) {
    // Skips activations raised while pushing, and a negative index.
    if (m_pushing || index < 0) {
        return;
    }
    // The entries are pulled first so typed values survive, and all fields are pushed back because
    // the controller may change any of them for the server.
    pullFields();
    m_controller.serverChosen(txtServer->itemText(index));
    pushFields();
}

bool frmRemoteConnection::txtPort_Validate() {
    m_controller.fields.port = txtPort->text();
    if (m_controller.validatePort()) {
        return true;
    }
    // A rejected port empties the box and keeps the user there.
    txtPort->clear();
    txtPort->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmRemoteConnection::eventFilter(QObject* watched, QEvent* event) {
    // Focus lost while the dialog is hidden or closing is not checked.
    if (watched == txtPort && event->type() == QEvent::FocusOut && isVisible()) {
        // Only a move to another control of this dialog; a message box or another window
        // taking the focus is no "leaving the box".
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The widget read here is the one now taking focus, which tells whether the move stayed
        // inside the dialog.
        const QWidget* next = QApplication::focusWidget();
        const bool toSibling = next != nullptr && next != txtPort && isAncestorOf(next);
        // Only keyboard, mouse and shortcut moves count; a move to Cancel is exempt so Cancel
        // works whatever the port holds.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) &&
            toSibling && next != cmdCancel) {
            if (!isPortText(txtPort->text())) {
                // The zero-delay timer runs the check after the focus move completes, so focus
                // given back to the port box is not undone by the pending move.
                QTimer::singleShot(0, this, [this] { txtPort_Validate(); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRemoteConnection::cmdConnect_Click() {
    pullFields();
    // The connection attempt blocks the GUI thread: a wait cursor shows and OK and Cancel stay
    // disabled until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdConnect->setEnabled(false);
    cmdCancel->setEnabled(false);
    const auto result = m_controller.connect();
    cmdConnect->setEnabled(true);
    cmdCancel->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Pushed whatever the outcome, as the attempt may change fields or the keyring note.
    pushFields();
    switch (result) {
        case RemoteConnectionController::ConnectResult::Connected:
            accept();
            break;
        case RemoteConnectionController::ConnectResult::Refused:
            // Refused moves focus to the field the controller blames; Failed leaves everything as
            // it is.
            widgetFor(m_controller.refusedField)->setFocus(Qt::OtherFocusReason);
            break;
        case RemoteConnectionController::ConnectResult::Failed:
            break;
    }
}

void frmRemoteConnection::cmdCancel_Click() {
    reject();
}

void frmRemoteConnection::reject() {
    // Escape, Cancel and the close box all pass here, so the controller is cancelled before the
    // dialog hides.
    m_controller.cancel();
    QDialog::reject();
}

void frmRemoteConnection::cmdHelp_Click() {
    showHelpViewer(m_installDir, this, true);
}

}  // namespace tarvelin
