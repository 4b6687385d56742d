#pragma once

#include <QString>

class QDateEdit;
class QLocale;

namespace tarvelin {

/** The locale's short date in digits with a year of four: "M/d/yyyy", "dd.MM.yyyy",
    "yyyy/MM/dd". */
QString dayPickerFormat(const QLocale& locale);

/** Sets \a picker up as a box for a day in \a locale's words: a calendar that pops up and
    starts its weeks on the locale's first day, and the day shown in \a format, by default
    dayPickerFormat(). Called again when the language changes. */
void setUpDayPicker(QDateEdit* picker, const QLocale& locale, const QString& format = {});

}  // namespace tarvelin
