/*
 * Prints Sheet descriptions on a paged device in two passes. Paginator measures each sheet with
 * fonts taken against the device and turns it into pages of recorded drawing closures, keeping a
 * running height y_ and a pageEmpty_ flag across the sheet's blocks. layOutBlock decides whether a
 * block's required part needs a fresh page, placeRow places each row whole or splits it between
 * its lines, and drawPiece records what is drawn. printSheets then opens the painter and plays the
 * closures back page by page, adding a footer with each sheet's own page count. Lengths are
 * written in millimetres and turned into device units by mm().
 */
#include "print/SheetPrinter.h"

#include "platform/Errors.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Millimetres of the layout.
constexpr double kCellPaddingMm = 1.2;  // beside a cell's text
constexpr double kRowPaddingMm = 0.7;   // above and below it
// Blank height added above the text of each signature row, for the signer to write in.
constexpr double kSignatureRoomMm = 14.0;
constexpr double kUnderlineGapMm = 1.0;
constexpr double kFooterRoomMm = 8.0;
constexpr double kTickGapMm = 1.5;
constexpr double kTabStopMm = 12.5;
constexpr double kThinRuleMm = 0.2;
constexpr double kRuleMm = 0.35;

struct Face {
    TextStyle style;
    double points;
    bool bold;
};

// Sizes that read well on paper from an office laser printer.
constexpr Face kFaces[] = {
    {TextStyle::Title, 16.0, true}, {TextStyle::Heading, 11.5, true},
    {TextStyle::Body, 9.5, false},  {TextStyle::Bold, 9.5, true},
    {TextStyle::Small, 8.0, false}, {TextStyle::Warning, 9.5, true},
};

// Looks the style up in kFaces and dereferences the result unchecked, so every TextStyle needs an
// entry there; the families and the shaping hint are the same for each face, and only size and
// weight differ.
QFont fontOf(TextStyle style) {
    const Face& face = *std::find_if(std::begin(kFaces), std::end(kFaces),
                                     [&](const Face& f) { return f.style == style; });
    QFont font;
    // The first of these the workstation has (Windows has Arial); a character that none of
    // them holds is taken from any font that has it.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")});
    // No ligatures: "fi" drawn as one glyph would read back from the PDF as "ﬁ", and a
    // search for a stored word would miss it.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    return font;
}

// A face with its measures on the device, found once per sheet rather than once per cell.
struct Typeface {
    QFont font;
    QFontMetricsF metrics;
};

class Typefaces {
public:
    // One font and its metrics per kFaces entry, measured against the device, so widths and line
    // spacing are those of the device the pages are drawn on.
    explicit Typefaces(const QPaintDevice* device) {
        for (const Face& face : kFaces) {
            const QFont font = fontOf(face.style);
            faces_.emplace(face.style, Typeface{font, QFontMetricsF(font, device)});
        }
    }

    const Typeface& of(TextStyle style) const { return faces_.at(style); }

private:
    std::map<TextStyle, Typeface> faces_;
};

// The text of one cell broken into lines at its width. A text that fits on one line, the
// common case, is drawn as it is, without a text layout of its own.
class CellText {
public:
    // Either keeps the text for a single drawText call, with its right-alignment offset worked out
    // here, or builds a QTextLayout with all its lines laid out now at `width`, so lineCount() is
    // known before pagination asks for it.
    CellText(const QString& text, const Typeface& face, QPaintDevice* device, double width,
             bool alignRight, double tabStop)
        : font_(face.font),
          lineHeight_(face.metrics.lineSpacing()),
          ascent_(face.metrics.ascent()) {
        // \r\n is replaced before the lone \r and \n, so a Windows line end makes one break, not
        // two; QTextLayout breaks lines at QChar::LineSeparator.
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        lines.replace(u'\r', QChar::LineSeparator);
        lines.replace(u'\n', QChar::LineSeparator);
        // Tabs always take the layout path, since only the text option applies the tab stop.
        if (!lines.contains(QChar::LineSeparator) && !lines.contains(u'\t')) {
            const double advance = face.metrics.horizontalAdvance(lines);
            if (advance <= width) {
                single_ = lines;
                // A 60-unit text in a 100-unit column, aligned right, starts 40 units in.
                singleOffset_ = alignRight ? width - advance : 0.0;
                return;
            }
        }
        layout_ = std::make_unique<QTextLayout>(lines, font_, device);
        QTextOption option(alignRight ? Qt::AlignRight : Qt::AlignLeft);
        // A code or a word longer than the column still stays inside it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(tabStop);
        layout_->setTextOption(option);
        layout_->beginLayout();
        // Lines are stacked from 0 in steps of lineHeight_, the height heightOf counts per line,
        // so the paginator's measure and the drawing agree.
        for (int i = 0;; ++i) {
            QTextLine line = layout_->createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, i * lineHeight_));
        }
        layout_->endLayout();
        lineCount_ = std::max(1, layout_->lineCount());
    }

    int lineCount() const { return lineCount_; }
    double lineHeight() const { return lineHeight_; }

    // Lines [first, end), the top of line `first` at `top`.
    void draw(QPainter& painter, int first, int end, double left, double top) const {
        if (!layout_) {
            painter.setFont(font_);
            painter.drawText(QPointF(left + singleOffset_, top + ascent_), single_);
            return;
        }
        const QPointF origin(left, top - first * lineHeight_);
        for (int i = first; i < std::min(end, layout_->lineCount()); ++i) {
            layout_->lineAt(i).draw(&painter, origin);
        }
    }

private:
    QFont font_;
    double lineHeight_;
    double ascent_;
    QString single_;
    double singleOffset_ = 0;
    std::unique_ptr<QTextLayout> layout_;
    int lineCount_ = 1;
};

struct LaidCell {
    // Shared, so each drawing closure that copies the LaidCell keeps the layout alive after
    // layOutBlock's local rows are gone.
    std::shared_ptr<const CellText> text;
    Cell cell;
    double left;   // of the column
    double width;  // of the column
};

using LaidRow = std::vector<LaidCell>;
using Drawing = std::function<void(QPainter&)>;
using Page = std::vector<Drawing>;

// The header a block repeats on each page it continues on.
struct Continuation {
    // Null when the block has no header; height is the header row's full height, which a continued
    // page starts below.
    const LaidRow* header = nullptr;
    const Block* block = nullptr;
    double height = 0.0;
};

// Lays one sheet out on pages: where each piece of text and each line goes.
class Paginator {
public:
    // bottom_ leaves kFooterRoomMm free at the foot of the device's page for drawFooter; rows are
    // placed so that they end above it.
    explicit Paginator(QPagedPaintDevice& device)
        : device_(device),
          faces_(&device),
          dpi_(device.logicalDpiY()),
          width_(device.width()),
          bottom_(device.height() - mm(kFooterRoomMm)) {}

    // Starts the first page before any block, and passes each block its successor so that
    // keepWithNext can reserve room for the successor's start.
    std::vector<Page> layOut(const Sheet& sheet) {
        pages_.clear();
        startPage();
        for (qsizetype i = 0; i < sheet.blocks.size(); ++i) {
            const Block* next = i + 1 < sheet.blocks.size() ? &sheet.blocks[i + 1] : nullptr;
            layOutBlock(sheet.blocks[i], next);
        }
        return std::move(pages_);
    }

    // At 600 dpi, 25.4 mm is 600 units and the 8 mm footer room about 189.
    double mm(double millimetres) const { return millimetres * dpi_ / 25.4; }

private:
    LaidRow layRow(const Row& row, const Block& block) const {
        // Columns share the page width in proportion: with columns {1.75, 4.35} the first cell
        // gets 1.75/6.1 of width_, about 29 per cent.
        const double total = std::accumulate(block.columns.begin(), block.columns.end(), 0.0);
        LaidRow laid;
        double left = 0.0;
        // Cells past the block's column count are left out, and a row with fewer cells leaves its
        // remaining columns undrawn.
        for (qsizetype c = 0; c < row.cells.size() && c < block.columns.size(); ++c) {
            const Cell& cell = row.cells[c];
            const double width = width_ * block.columns[c] / total;
            const Typeface& face = faces_.of(cell.style);
            double textWidth = width - 2 * mm(kCellPaddingMm);
            // The tick box and its gap come out of the text's width, so wrapped lines stay to the
            // right of the box.
            if (cell.box != TickBox::None) {
                textWidth -= tickBoxSide(cell.style) + mm(kTickGapMm);
            }
            laid.push_back(
                {std::make_shared<CellText>(cell.text, face, &device_, std::max(textWidth, mm(5.0)),
                                            cell.alignRight, mm(kTabStopMm)),
                 cell, left, width});
            left += width;
        }
        return laid;
    }

    // The box side is the face's ascent, so a box grows with the text it stands before.
    double tickBoxSide(TextStyle style) const { return faces_.of(style).metrics.ascent(); }

    // Each row gets padding above and below; a signature row adds kSignatureRoomMm above its text.
    double roomAbove(const Block& block) const {
        return mm(kRowPaddingMm) +
               (block.rules == Rules::SignatureLine ? mm(kSignatureRoomMm) : 0.0);
    }

    // The height of `lines[c]` lines of each cell of the row.
    double heightOf(const LaidRow& row, const Block& block, const std::vector<int>& lines) const {
        // The tallest cell decides the row: with one cell of 3 lines and another of 1, both h
        // high, the row is roomAbove + 3h + row padding. Given a count per cell, it also measures
        // one piece of a split row.
        double text = 0.0;
        for (size_t c = 0; c < row.size(); ++c) {
            text = std::max(text, lines[c] * row[c].text->lineHeight());
        }
        return roomAbove(block) + text + mm(kRowPaddingMm);
    }

    static std::vector<int> allLines(const LaidRow& row) {
        std::vector<int> lines;
        for (const LaidCell& cell : row) {
            lines.push_back(cell.text->lineCount());
        }
        return lines;
    }

    double heightOf(const LaidRow& row, const Block& block) const {
        return heightOf(row, block, allLines(row));
    }

    double heightOf(const std::vector<LaidRow>& rows, const Block& block) const {
        double height = 0.0;
        for (const LaidRow& row : rows) {
            height += heightOf(row, block);
        }
        return height;
    }

    // On a continued page the header is drawn shaded at the top and y_ set below it, yet
    // pageEmpty_ stays true, so placeRow still treats the page as empty and splits a row there
    // rather than turn the page again.
    void startPage(const Continuation& continuation = {}) {
        pages_.emplace_back();
        y_ = 0.0;
        if (continuation.header != nullptr) {
            drawPiece(*continuation.header, *continuation.block,
                      std::vector<int>(continuation.header->size(), 0),
                      allLines(*continuation.header), true);
            y_ = continuation.height;
        }
        pageEmpty_ = true;
    }

    void layOutBlock(const Block& block, const Block* next) {
        // Every row is wrapped first, so the heights are known before deciding where the block
        // starts; the header is laid out with the block's columns.
        std::vector<LaidRow> rows;
        rows.reserve(block.rows.size());
        for (const Row& row : block.rows) {
            rows.push_back(layRow(row, block));
        }
        std::optional<LaidRow> header;
        if (block.header) {
            header = layRow(*block.header, block);
        }
        const Continuation continuation{header ? &*header : nullptr, &block,
                                        header ? heightOf(*header, block) : 0.0};

        // A block that starts the page gets no space above it.
        if (!pageEmpty_) {
            y_ += mm(block.spaceBeforeMm);
        }
        // What must go on one page: the header with the first row, or the whole block, and
        // the start of the next block for a block kept with it.
        double together = continuation.height;
        if (block.keepTogether || block.keepWithNext) {
            together += heightOf(rows, block);
        } else if (!rows.empty()) {
            together += heightOf(rows.front(), block);
        }
        if (block.keepWithNext && next != nullptr) {
            together += mm(next->spaceBeforeMm) + firstRowsHeight(*next);
        }
        // A new page is started only when this page already holds something and the required part
        // would fit on an empty page; a part taller than a page starts where it is and placeRow
        // splits it. No continuation is passed, since the block's header is drawn just below.
        if (!pageEmpty_ && y_ + together > bottom_ && together <= bottom_) {
            startPage();
        }

        // The header is drawn here once; its repeats on later pages come from
        // startPage(continuation) inside placeRow.
        if (header) {
            drawPiece(*header, block, std::vector<int>(header->size(), 0), allLines(*header), true);
            y_ += continuation.height;
        }
        for (const LaidRow& row : rows) {
            placeRow(row, block, continuation);
        }
        // The underline goes under the block's last row, on whatever page that row ends on.
        if (block.rules == Rules::Underline) {
            drawUnderline();
        }
    }

    void drawUnderline() {
        // The rule sits in the middle of the gap, and y_ moves past the whole gap.
        const double y = y_ + mm(kUnderlineGapMm) / 2;
        const double width = width_;
        const double pen = mm(kRuleMm);
        pages_.back().push_back([=](QPainter& painter) {
            painter.setPen(QPen(Qt::black, pen));
            painter.drawLine(QPointF(0.0, y), QPointF(width, y));
        });
        y_ += mm(kUnderlineGapMm);
    }

    // The header and the first row of a block, which a block kept with it needs on its page.
    double firstRowsHeight(const Block& block) const {
        // The next block is not laid out yet, so its header and first row are laid out here only
        // to be measured, then dropped.
        double height = 0.0;
        if (block.header) {
            height += heightOf(layRow(*block.header, block), block);
        }
        if (!block.rows.isEmpty()) {
            height += heightOf(layRow(block.rows.front(), block), block);
        }
        return height;
    }

    // A row where it fits: on this page, or whole on the next, or split between its lines
    // when it is longer than a page.
    void placeRow(const LaidRow& row, const Block& block, const Continuation& continuation) {
        // first and left count, per cell, the lines already drawn and those still to draw; the
        // loop runs until no cell has lines left.
        std::vector<int> first(row.size(), 0);
        std::vector<int> left = allLines(row);
        for (;;) {
            const double rest = heightOf(row, block, left);
            if (y_ + rest <= bottom_) {
                drawPiece(row, block, first, left, false);
                y_ += rest;
                pageEmpty_ = false;
                return;
            }
            // The rest moves whole to a new page only when this page has something on it and the
            // rest fits under the repeated header; otherwise it is split here.
            if (!pageEmpty_ && rest <= bottom_ - continuation.height) {
                startPage(continuation);
                continue;
            }
            std::vector<int> fitting = linesFitting(row, block, left);
            // If no line of any cell fits in the room left, a page with content is turned; an
            // empty page takes one line per cell anyway, so the loop always moves on.
            if (std::all_of(fitting.begin(), fitting.end(), [](int n) { return n == 0; })) {
                if (!pageEmpty_) {
                    startPage(continuation);
                    continue;
                }
                // Not even one line fits on an empty page: one goes all the same.
                for (size_t c = 0; c < row.size(); ++c) {
                    fitting[c] = std::min(1, left[c]);
                }
            }
            drawPiece(row, block, first, fitting, false);
            for (size_t c = 0; c < row.size(); ++c) {
                first[c] += fitting[c];
                left[c] -= fitting[c];
            }
            if (std::all_of(left.begin(), left.end(), [](int n) { return n == 0; })) {
                // The last piece moves y_ by the height of the lines just drawn, not by that of
                // the whole row.
                y_ += heightOf(row, block, fitting);
                pageEmpty_ = false;
                return;
            }
            // After a piece, the rest of the row carries on at the top of a new page, under the
            // repeated header.
            startPage(continuation);
        }
    }

    std::vector<int> linesFitting(const LaidRow& row, const Block& block,
                                  const std::vector<int>& left) const {
        // room is what is left above bottom_ once the row's padding is taken off; each cell gets
        // as many whole lines of its own height as fit, e.g. room 20 with lines of 4.5 gives 4,
        // never more than it has left.
        const double room = bottom_ - y_ - roomAbove(block) - mm(kRowPaddingMm);
        std::vector<int> fitting;
        for (size_t c = 0; c < row.size(); ++c) {
            const int lines = room > 0 ? static_cast<int>(room / row[c].text->lineHeight()) : 0;
            fitting.push_back(std::clamp(lines, 0, left[c]));
        }
        return fitting;
    }

    // Lines [first[c], first[c] + count[c]) of each cell, at the current height.
    void drawPiece(const LaidRow& row, const Block& block, const std::vector<int>& first,
                   const std::vector<int>& count, bool shaded) {
        // Each value the closure needs is worked out now and captured by value, since y_ and the
        // caller's vectors change before the pages are drawn.
        const double top = y_;
        const double height = heightOf(row, block, count);
        const double padding = mm(kCellPaddingMm);
        const double textTop = top + roomAbove(block);
        const Rules rules = block.rules;
        const double thin = mm(kThinRuleMm);
        const double rule = mm(kRuleMm);
        const double tickGap = mm(kTickGapMm);
        // The signature line runs one row padding above the caption, at the foot of the signing
        // room.
        const double signatureLine = textTop - mm(kRowPaddingMm);
        for (size_t c = 0; c < row.size(); ++c) {
            const LaidCell& cell = row[c];
            const int from = first[c];
            const int to = first[c] + count[c];
            const double side = cell.cell.box != TickBox::None ? tickBoxSide(cell.cell.style) : 0.0;
            pages_.back().push_back([=](QPainter& painter) {
                const QRectF area(cell.left, top, cell.width, height);
                if (rules == Rules::Grid) {
                    // Only header rows are shaded: layOutBlock and startPage pass true for them,
                    // and placeRow passes false.
                    if (shaded) {
                        painter.fillRect(area, QColor(225, 225, 225));
                    }
                    painter.setPen(QPen(Qt::black, thin));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(area);
                }
                if (rules == Rules::SignatureLine && !cell.cell.text.isEmpty()) {
                    painter.setPen(QPen(Qt::black, rule));
                    painter.drawLine(QPointF(cell.left + padding, signatureLine),
                                     QPointF(cell.left + cell.width - padding, signatureLine));
                }
                painter.setPen(Qt::black);
                double textLeft = cell.left + padding;
                if (side > 0) {
                    // The box is drawn only with a cell's first line, so a cell split over pages
                    // shows it once, while every piece keeps its text indented past it.
                    if (from == 0) {
                        drawTickBox(painter, cell.cell,
                                    QRectF(textLeft, textTop + (cell.text->lineHeight() - side) / 2,
                                           side, side),
                                    thin);
                    }
                    textLeft += side + tickGap;
                }
                cell.text->draw(painter, from, to, textLeft, textTop);
            });
        }
    }

    // The square is drawn for Empty and Ticked alike; only Ticked adds the letter.
    static void drawTickBox(QPainter& painter, const Cell& cell, const QRectF& box, double pen) {
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (cell.box == TickBox::Ticked) {
            // A letter, so that the tick reads back from the PDF's text too; smaller than the
            // text, to stand clear of the box.
            QFont letter = fontOf(TextStyle::Bold);
            letter.setPointSizeF(letter.pointSizeF() * 0.8);
            painter.setFont(letter);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("X"));
        }
    }

    QPagedPaintDevice& device_;
    Typefaces faces_;
    double dpi_;
    double width_;
    double bottom_;
    std::vector<Page> pages_;
    double y_ = 0.0;
    bool pageEmpty_ = true;
};

// Drawn on the bottom line of the device's page, inside the strip the paginator leaves free, with
// the footer text on the left and the sheet's own page number on the right.
void drawFooter(QPainter& painter, const QPagedPaintDevice& device, const QString& footer, int page,
                int pages) {
    const QFont font = fontOf(TextStyle::Small);
    const QFontMetricsF metrics(font, &device);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF line(0.0, device.height() - metrics.height(), device.width(), metrics.height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, footer);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Pagina %1 di %2").arg(page).arg(pages));
}

}  // namespace

// A4 portrait; QMarginsF takes left, top, right and bottom, so 18 mm on the left, 15 at the top,
// 15 on the right and 12 at the bottom.
QPageLayout sheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(18.0, 15.0, 15.0, 12.0), QPageLayout::Millimeter);
}

// Each sheet is paginated by its own Paginator, so its pages count from 1 and its total is known
// before its first page is drawn. Returns the pages drawn across all sheets: an empty list draws
// nothing and returns 0, while a sheet with no blocks still gets one page with its footer.
int printSheets(QPagedPaintDevice& device, const QList<Sheet>& sheets) {
    // Everything is laid out before the first page is drawn.
    std::vector<std::pair<const Sheet*, std::vector<Page>>> laidOut;
    for (const Sheet& sheet : sheets) {
        laidOut.emplace_back(&sheet, Paginator(device).layOut(sheet));
    }
    QPainter painter;
    // When the painter cannot start on the device, nothing is drawn and the error goes to the
    // caller.
    if (!painter.begin(&device)) {
        throw TavornoError(
            QStringLiteral("Impossibile avviare la stampa: la stampante o il file "
                           "di destinazione non sono disponibili."));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    int drawn = 0;
    for (const auto& [sheet, pages] : laidOut) {
        for (size_t i = 0; i < pages.size(); ++i) {
            // The device already has a page when the painter begins, so a new page is asked for
            // only before the second and each later page; if that fails, printing stops with the
            // earlier pages already drawn.
            if (drawn > 0 && !device.newPage()) {
                throw TavornoError(
                    QStringLiteral("Impossibile avviare una nuova pagina: la stampa "
                                   "si è interrotta."));
            }
            for (const Drawing& drawing : pages[i]) {
                drawing(painter);
            }
            drawFooter(painter, device, sheet->footer, static_cast<int>(i) + 1,
                       static_cast<int>(pages.size()));
            ++drawn;
        }
    }
    painter.end();
    return drawn;
}
