#pragma once

#include <QDialog>
#include <QSize>

class QTextBrowser;

namespace tarvelin {

/**
 * The help viewer: the help page of the install folder in one browser that fills the
 * window. One shared instance, destroyed when closed.
 */
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& installDir, QWidget* parent = nullptr);

    /** Opening and smallest size, in logical pixels: a page of text, and enough of one to
        scroll in. */
    static constexpr QSize kOpeningSize{733, 640};
    static constexpr QSize kMinimumSize{167, 160};

    /** The page address the viewer shows: the help page in the present language, or the
        English one. */
    static QUrl helpPageUrl(const QString& installDir);

    QTextBrowser* helpBrowser = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    /** The window title, and the page in the language (or the note shown in place of a
        missing help page). */
    void retranslateUi();
    void showPage();

    QString m_installDir;
    bool m_pageMissing = false;
};

}  // namespace tarvelin
