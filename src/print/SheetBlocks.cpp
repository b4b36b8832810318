/*
 * Builds each kind of Block the sheets are described with, setting only the columns, rows, rules
 * and spacing its kind needs and leaving the rest at Block's defaults. The spacing values are
 * millimetres that SheetPrinter leaves above a block unless the block opens a page.
 */
#include "print/SheetBlocks.h"

Block lineBlock(const QString& text, TextStyle style) {
    Block block;
    block.columns = {1.0};
    block.rows = {Row{{Cell{text, style}}}};
    return block;
}

// The heading is marked to stay with what follows, so the printer starts a page rather than leave
// it alone at a page foot.
Block headingBlock(const QString& text) {
    Block block = lineBlock(text, TextStyle::Heading);
    block.rules = Rules::Underline;
    block.spaceBeforeMm = 5.0;
    block.keepWithNext = true;
    return block;
}

Block fieldsBlock(const QList<QPair<QString, QString>>& fields, int pairsPerRow) {
    Block block;
    // Both sets of widths total 6.1 and start with 1.75, so labels in one-pair and two-pair rows
    // take the same share of the page and line up; any count other than 1 gets the four columns.
    block.columns =
        pairsPerRow == 1 ? QList<double>{1.75, 4.35} : QList<double>{1.75, 1.6, 1.15, 1.6};
    block.spaceBeforeMm = 1.0;
    // Fields are taken pairsPerRow at a time: five fields at two per row give three rows, the last
    // padded with an empty label and value.
    for (qsizetype i = 0; i < fields.size(); i += pairsPerRow) {
        Row row;
        for (qsizetype j = i; j < i + pairsPerRow; ++j) {
            const QPair<QString, QString> field =
                j < fields.size() ? fields[j] : QPair<QString, QString>();
            row.cells << Cell{field.first} << Cell{field.second, TextStyle::Bold};
        }
        block.rows << row;
    }
    return block;
}

Block textBlock(const QStringList& paragraphs, TextStyle style) {
    Block block;
    block.columns = {1.0};
    block.spaceBeforeMm = 1.0;
    for (const QString& paragraph : paragraphs) {
        block.rows << Row{{Cell{paragraph, style}}};
    }
    return block;
}

Block tableBlock(const QList<TableColumn>& columns, const QList<QStringList>& rows) {
    Block block;
    block.rules = Rules::Grid;
    block.spaceBeforeMm = 2.0;
    Row header;
    for (const TableColumn& column : columns) {
        block.columns << column.width;
        header.cells << Cell{column.caption, TextStyle::Bold, column.alignRight};
    }
    block.header = header;
    for (const QStringList& texts : rows) {
        Row row;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // value(c) gives an empty text for a short row, and texts beyond the columns are left
            // out.
            row.cells << Cell{texts.value(c), TextStyle::Body, columns[c].alignRight};
        }
        block.rows << row;
    }
    return block;
}

Block signaturesBlock(const QStringList& captions) {
    Block block;
    block.rules = Rules::SignatureLine;
    block.keepTogether = true;
    block.spaceBeforeMm = 6.0;
    Row row;
    // Each caption gets an equal column; an empty caption still takes its place, and the printer
    // draws no line over an empty text.
    for (const QString& caption : captions) {
        block.columns << 1.0;
        row.cells << Cell{caption};
    }
    block.rows = {row};
    return block;
}
