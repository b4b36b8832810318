#pragma once

#include <QString>
#include <QStringList>

// What a PDF says, as poppler's pdftotext reads it back with the layout kept: one text per
// page, its lines in the order and the columns they stand in on paper.
QStringList pdfPages(const QString& path);

// True when one line of `text` holds these parts in this order, separated by blanks only,
// and nothing else: what stands side by side on one printed line.
bool hasLine(const QString& text, const QStringList& parts);
