#pragma once

#include <QList>
#include <QString>
#include <optional>

// A printed sheet as data: blocks of rows on a grid of columns. SheetPrinter walks it,
// wraps the texts, breaks it into pages and draws it; a new sheet is a new description,
// never new drawing code.

// The faces of a sheet's texts.
enum class TextStyle { Title, Heading, Body, Bold, Small, Warning };

// A box drawn before a cell's text: a choice of a form, ticked or not.
enum class TickBox { None, Empty, Ticked };

struct Cell {
    QString text;
    TextStyle style = TextStyle::Body;
    bool alignRight = false;
    TickBox box = TickBox::None;
};

struct Row {
    QList<Cell> cells;
};

// The lines a block draws.
enum class Rules {
    None,
    Grid,           // around every cell, the header row shaded (a table)
    Underline,      // under the block (a section heading)
    SignatureLine,  // above the text of each cell that has one, after room to sign
};

struct Block {
    // Relative widths of the columns; each row has one cell per column.
    QList<double> columns;
    // Repeated at the top of every page the block continues on.
    std::optional<Row> header;
    QList<Row> rows;
    Rules rules = Rules::None;
    // Space left above the block, in millimetres, unless it starts a page.
    double spaceBeforeMm = 0;
    // Never split over two pages.
    bool keepTogether = false;
    // Starts a page rather than be left alone at the foot of one: its rows and the first row
    // of the next block go on the same page.
    bool keepWithNext = false;
};

struct Sheet {
    // Printed at the foot of each page, left of "Pagina N di M".
    QString footer;
    QList<Block> blocks;
};
