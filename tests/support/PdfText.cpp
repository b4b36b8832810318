/*
 * Reads the text of a PDF through pdftotext, split into pages, and checks whether one line of it
 * holds given parts separated by spaces.
 */
#include "support/PdfText.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

QStringList pdfPages(const QString& path) {
    const ProgramRun run = runProgram(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                       QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A form feed ends each page.
    QStringList pages = run.out.split(u'\f');
    // The form feed after the last page leaves an empty piece at the end, which is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

bool hasLine(const QString& text, const QStringList& parts) {
    QStringList escaped;
    for (const QString& part : parts) {
        escaped << QRegularExpression::escape(part);
    }
    // Each part is matched literally, and parts are separated by one or more spaces on a single
    // line: {"Totale", "12,00"} matches "  Totale     12,00". Tabs do not count as spaces.
    const QRegularExpression line(
        QStringLiteral("^[ ]*") + escaped.join(QStringLiteral("[ ]+")) + QStringLiteral("[ ]*$"),
        QRegularExpression::MultilineOption);
    return line.match(text).hasMatch();
}
