#pragma once

#include "print/Sheet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The kinds of block the sheets are made of, so that a sheet's description reads as a list
// of its parts.

// A line of text of one face across the page.
Block lineBlock(const QString& text, TextStyle style);
// A section's heading, underlined, kept on a page with what follows it.
Block headingBlock(const QString& text);
// Labels and their values, one or two pairs to a row, the labels of both kinds of row in
// line.
Block fieldsBlock(const QList<QPair<QString, QString>>& fields, int pairsPerRow = 2);
// One paragraph per row, each wrapped at the width of the page.
Block textBlock(const QStringList& paragraphs, TextStyle style = TextStyle::Body);
// A column of a table: its caption, its relative width, and whether its texts (amounts)
// stand on the right.
struct TableColumn {
    QString caption;
    double width;
    bool alignRight = false;
};

// A table with a shaded header row repeated on every page it runs onto; each row holds one
// text per column.
Block tableBlock(const QList<TableColumn>& columns, const QList<QStringList>& rows);
// Lines to sign on, side by side, each with its caption below; an empty caption leaves its
// place without a line.
Block signaturesBlock(const QStringList& captions);
