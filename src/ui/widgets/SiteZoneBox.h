#pragma once

#include <QComboBox>
#include <QTimeZone>

namespace tarvelin {

/**
 * The site's time zone: every zone the system knows with its offset now, searchable by any
 * part of its name. Typing a name that is no zone puts the chosen one back.
 */
class SiteZoneBox : public QComboBox {
    Q_OBJECT

public:
    explicit SiteZoneBox(QWidget* parent = nullptr);

    QTimeZone zone() const;
    /** Shows \a zone without announcing it as the user's choice. */
    void setZone(const QTimeZone& zone);
    /** As the user would: picks \a text (a zone name or a list entry); false when it names
        no zone. */
    bool chooseText(const QString& text);

signals:
    /** The user chose another zone. */
    void zoneChosen(const QTimeZone& zone);

protected:
    void changeEvent(QEvent* event) override;

private:
    /** The hint and the tool tip; the zone names are the system's. */
    void retranslateUi();
    void indexChosen(int index);
    void textEntered();
    int indexOf(const QTimeZone& zone) const;

    bool m_quiet = false;
    int m_chosen = -1;
};

}  // namespace tarvelin
