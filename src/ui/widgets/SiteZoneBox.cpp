/*
 * An editable combo box for choosing a site's time zone, filled once from siteZoneChoices at the
 * current instant and searchable through a case-insensitive completer that matches any part of the
 * text. m_chosen holds the index of the last accepted entry. setZone changes it with m_quiet set,
 * so the change does not count as the user's choice. A list activation goes through indexChosen,
 * and finished typing goes through textEntered and chooseText. These emit zoneChosen only when the
 * index really changes, and text that names no zone is replaced by the chosen entry's text.
 */
#include "ui/widgets/SiteZoneBox.h"

#include "core/data/SiteZone.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>

namespace tarvelin {

SiteZoneBox::SiteZoneBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text never becomes a new item; chooseText maps it to an existing entry or rejects it.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // Wide enough for "America/Argentina/ComodRivadavia (UTC-03:00)" without eliding.
    setMinimumContentsLength(32);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Each entry's text is worked out at this instant, so the offsets shown are the ones in force
    // when the box is built.
    for (const SiteZoneChoice& c : siteZoneChoices(QDateTime::currentDateTimeUtc())) {
        addItem(c.text, c.id);
    }
    // MatchContains lets any fragment of a name, not only its start, bring up matching entries.
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    retranslateUi();

    connect(this, &QComboBox::activated, this, &SiteZoneBox::indexChosen);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &SiteZoneBox::textEntered);
    // Starts on the system zone; if the list lacks that zone, setZone appends it.
    setZone(QTimeZone::systemTimeZone());
}

void SiteZoneBox::retranslateUi() {
    lineEdit()->setPlaceholderText(tr("Type part of a zone name"));
    setToolTip(
        tr("The time zone of the site whose calls are loaded: days start at its midnight and "
           "all times are shown in it. Remembered for each server and backup file."));
}

void SiteZoneBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QComboBox::changeEvent(event);
}

QTimeZone SiteZoneBox::zone() const {
    // m_chosen stays -1 only when setZone was given an invalid zone the list lacks; zone() then
    // reports the system zone.
    if (m_chosen < 0) {
        return QTimeZone::systemTimeZone();
    }
    // Item data holds the zone id bytes stored by addItem.
    return QTimeZone(itemData(m_chosen).toByteArray());
}

int SiteZoneBox::indexOf(const QTimeZone& zone) const {
    return findData(zone.id());
}

void SiteZoneBox::setZone(const QTimeZone& zone) {
    int index = indexOf(zone);
    // An invalid zone is never added: index stays -1, setCurrentIndex(-1) clears the shown entry,
    // and zone() falls back to the system zone.
    if (index < 0 && zone.isValid()) {
        // A zone the list lacks (a system zone known only by an alias): offer it too.
        addItem(siteZoneText(zone, QDateTime::currentDateTimeUtc()), zone.id());
        index = count() - 1;
    }
    // m_quiet makes indexChosen and textEntered ignore anything this programmatic change sets off.
    m_quiet = true;
    m_chosen = index;
    setCurrentIndex(index);
    m_quiet = false;
}

void SiteZoneBox::indexChosen(int index) {
    if (m_quiet || index < 0) {
        return;
    }
    // changed is taken before m_chosen is overwritten; picking the same entry again restores its
    // text but emits nothing.
    const bool changed = index != m_chosen;
    m_chosen = index;
    // Replaces any partly typed text with the entry's full text.
    setEditText(itemText(index));
    if (changed) {
        emit zoneChosen(zone());
    }
}

bool SiteZoneBox::chooseText(const QString& text) {
    const auto zone = siteZoneFromText(text);
    const int index = zone ? indexOf(*zone) : -1;
    if (index < 0) {
        // Puts back the chosen entry's text, or clears the field when nothing has been chosen.
        setEditText(m_chosen >= 0 ? itemText(m_chosen) : QString());
        return false;
    }
    setCurrentIndex(index);
    // setCurrentIndex emits no activated signal, so indexChosen is called directly to update
    // m_chosen and emit zoneChosen if the zone changed.
    indexChosen(index);
    return true;
}

void SiteZoneBox::textEntered() {
    // Leaving the field with the chosen entry's text unchanged does nothing, so focus changes
    // alone never re-run the lookup.
    if (m_quiet || (m_chosen >= 0 && currentText() == itemText(m_chosen))) {
        return;
    }
    chooseText(currentText());
}

}  // namespace tarvelin
