#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace tarvelin {

/**
 * Shortens names to \a width so that names shown together stay apart: what a name shares
 * with the others at its start and end gives way first, and the part that tells it apart
 * (the "600" of "Local/RG-600-…#@from-internal") is kept, with "…" where text was left out.
 * Names that fit stay whole.
 */
QStringList elideDistinct(const QStringList& names, const QFontMetricsF& metrics, double width);

}  // namespace tarvelin
