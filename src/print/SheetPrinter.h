#pragma once

#include "print/Sheet.h"

#include <QList>
#include <QPageLayout>

class QPagedPaintDevice;

// The page every sheet is printed on: A4 upright, with margins an office laser printer keeps.
QPageLayout sheetPageLayout();

// Draws the sheets on the device (a printer, or a QPdfWriter), each from a page of its own,
// with "Pagina N di M" at the foot of every page, counted per sheet. Texts wrap in their
// columns; a block that does not fit goes on over the next pages, a table with its header
// again, and a text longer than a page is split between its lines. Returns the number of
// pages drawn; throws TavornoError when the device takes no painting or no new page.
int printSheets(QPagedPaintDevice& device, const QList<Sheet>& sheets);
