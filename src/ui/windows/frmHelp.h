#pragma once

#include <QDialog>

class QTextBrowser;

#include "ui/common/Twips.h"

namespace tarvelin {

/**
 * The help viewer: the help page of the install folder in one browser that fills the
 * window less fixed margins. One shared instance, destroyed when closed.
 */
class frmHelp : public QDialog {
    Q_OBJECT

public:
    explicit frmHelp(const QString& installDir, QWidget* parent = nullptr);

    static constexpr int kMinWidthTwips = 2500;
    static constexpr int kMinHeightTwips = 2400;
    static constexpr int kBrowserLeftTwips = 50;
    static constexpr int kBrowserTopTwips = 1;
    static constexpr int kWidthMarginTwips = 200;
    static constexpr int kHeightMarginTwips = 400;

    /** The page address the viewer shows. */
    static QUrl helpPageUrl(const QString& installDir);

    QTextBrowser* helpBrowser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /** The window title, and the note shown in place of a missing help page. */
    void retranslateUi();
    void showPage();
    void fitBrowser();
    int twips(int value) const;

    QString m_installDir;
    bool m_pageMissing = false;
};

}  // namespace tarvelin
