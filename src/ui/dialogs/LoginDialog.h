#pragma once

#include "core/acquire/RemoteConnection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

namespace tarvelin {

class DataSource;
class Prompt;

/**
 * The modal login dialog. It only mirrors RemoteConnectionController's fields into its
 * widgets and calls its steps. A successful OK hides it (accept) with connectAttempted()
 * true; the caller keeps the instance so a second showing keeps the entries. Cancel
 * leaves connectAttempted() false; the caller then discards it.
 */
class LoginDialog : public QDialog {
    Q_OBJECT

public:
    LoginDialog(DataSource& source, Prompt& prompt, QSettings& settings, const QString& installDir,
                const QString& dataDir, QWidget* parent = nullptr,
                const QString& userName = QString());

    bool connectAttempted() const { return m_controller.connected; }
    /** The server, port, login and password of the last OK, for the port list. */
    ServerLogin loginValues() const { return m_controller.fields; }
    QString serverText() const;
    RemoteConnectionController& controller() { return m_controller; }

public slots:
    void connectClicked();
    void cancelClicked();
    void helpClicked();
    /** Returns false (message shown, box emptied, focus kept) for a port that is no number. */
    bool validatePort();
    /** Cancel and the close box: connectAttempted() becomes false. */
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /** Sets every text of the dialog in the current language. */
    void retranslateUi();
    void focusFirstEmptyField();
    /** Wide enough for the whole title, centred on the main window and on its screen. */
    void placeOnParent();
    void serverChosen(int index);
    void pullFields();
    void pushFields();
    QWidget* widgetFor(RemoteConnectionController::Field field) const;

    RemoteConnectionController m_controller;
    QString m_installDir;
    bool m_pushing = false;

    QLabel* serverLabel = nullptr;
    QLabel* portLabel = nullptr;
    QLabel* loginLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    QLabel* keyringLabel = nullptr;
    QComboBox* serverBox = nullptr;
    QLineEdit* portField = nullptr;
    QLineEdit* loginField = nullptr;
    QLineEdit* passwordField = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* helpButton = nullptr;
};

}  // namespace tarvelin
