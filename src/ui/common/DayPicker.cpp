#include "ui/common/DayPicker.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QRegularExpression>

namespace tarvelin {

QString dayPickerFormat(const QLocale& locale) {
    // The locale's short date in digits of fixed width, with the whole year: a month named
    // in words, a year of two digits or a day of one or two cannot be typed as the box shows
    // it, since typing moves on to the next part once a part is full.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    format.replace(QRegularExpression(QStringLiteral("M+")), QStringLiteral("MM"));
    format.replace(QRegularExpression(QStringLiteral("d+")), QStringLiteral("dd"));
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

void setUpDayPicker(QDateEdit* picker, const QLocale& locale, const QString& format) {
    picker->setCalendarPopup(true);
    picker->setLocale(locale);
    picker->setDisplayFormat(format.isEmpty() ? dayPickerFormat(locale) : format);
    // The calendar pops up as a window of its own, which takes no locale from the box; and
    // it keeps the first day of the week of the locale it was made with.
    picker->calendarWidget()->setLocale(locale);
    picker->calendarWidget()->setFirstDayOfWeek(locale.firstDayOfWeek());
}

}  // namespace tarvelin
