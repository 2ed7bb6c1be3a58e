#include "pdf_words.h"
#include "report/long_table.h"
#include "report/report_document.h"
#include "report/template_renderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace nettora::test {
namespace {

// A schedule of `rows` rows below `before` lines of text, its figures in
// columns kept to the left, the middle and the right; `row` gives a row's
// cells, `tail` follows the table.
QString schedule(int before, int rows, const std::function<QString(int)>& row = {}, const QString& tail = {})
{
    QString html = QStringLiteral("<html><head>%1</head><body><p class=\"title\">Schedule</p>").arg(houseStyle());
    for (int i = 0; i < before; ++i)
        html += QStringLiteral("<p>Line %1 above the schedule</p>").arg(i + 1);
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                           "<td width=\"16%\"><b>Month</b></td><td width=\"28%\" align=\"center\"><b>Capital</b></td>"
                           "<td width=\"28%\" class=\"amount\"><b>Interest</b></td>"
                           "<td width=\"28%\" class=\"amount\"><b>Balance</b></td></tr></thead>");
    for (int r = 1; r <= rows; ++r) {
        html += row ? row(r)
                    : QStringLiteral("\n<tr><td>%1</td><td align=\"center\">%2</td><td class=\"amount\">%3</td>"
                                     "<td class=\"amount\">99 %4.%5</td></tr>")
                          .arg(r)
                          .arg(r * 7 % 1000)
                          .arg(1000 - r % 991)
                          .arg(999 - r % 1000, 3, 10, QLatin1Char('0'))
                          .arg(r % 100, 2, 10, QLatin1Char('0'));
    }
    return html + QStringLiteral("</table>") + tail + QStringLiteral("\n</body></html>");
}

TEST(LongTable, TakesOnlyALongTableOfPlainCellsClosingTheReport)
{
    const auto plainRow
        = [](int r) { return QStringLiteral("<tr><td>%1</td><td>a</td><td>b</td><td>c</td></tr>").arg(r); };
    const struct {
        const char* what;
        QString html;
        bool taken;
    } cases[] = {
        { "a long schedule", schedule(3, 200), true },
        { "the shortest taken", schedule(0, LongTable::kFewestRows), true },
        { "a shorter one", schedule(0, LongTable::kFewestRows - 1), false },
        { "something after the table", schedule(0, 200, {}, QStringLiteral("<p>Total</p>")), false },
        { "a comment after the table", schedule(0, 200, {}, QStringLiteral("<!-- laid out whole -->")), false },
        { "markup in a cell",
            schedule(0, 200,
                [&](int r) {
                    return r == 150 ? QStringLiteral("<tr><td><b>1</b></td><td>a</td><td>b</td><td>c</td></tr>")
                                    : plainRow(r);
                }),
            false },
        { "a character reference",
            schedule(0, 200,
                [&](int r) {
                    return r == 150 ? QStringLiteral("<tr><td>1</td><td>&amp;</td><td>b</td><td>c</td></tr>")
                                    : plainRow(r);
                }),
            false },
        { "a row of another shape",
            schedule(0, 200,
                [&](int r) {
                    return r == 150 ? QStringLiteral("<tr><td>1</td><td>a</td><td colspan=\"2\">b</td></tr>")
                                    : plainRow(r);
                }),
            false },
    };
    for (const auto& c : cases) {
        QString html = c.html;
        const std::unique_ptr<LongTable> table = LongTable::cutFrom(html);
        EXPECT_EQ(table != nullptr, c.taken) << c.what;
        if (!table) {
            EXPECT_EQ(html, c.html) << c.what;
            continue;
        }
        // The heading and the first rows are left to lay out, and the rows
        // are placed after them.
        EXPECT_EQ(html.count(QStringLiteral("<tr>")), 3) << c.what;
        QTextDocument laidOut;
        laidOut.setHtml(html);
        laidOut.setPageSize(QSizeF(700, 400));
        EXPECT_TRUE(table->place(laidOut)) << c.what;
        EXPECT_GT(table->pageCount(), laidOut.pageCount()) << c.what;
    }
}

// The rows placed after the pattern of the first ones come out as the
// layout sets them when it takes the whole table: every word on the same
// page at the same place, the page count in the footers the same; and a
// table whose rows cannot be placed so (a figure too wide for its column)
// is laid out whole.
TEST(LongTable, PagesComeOutAsWhenTheLayoutTakesTheWholeTable)
{
    const QString footer = QStringLiteral("<p class=\"note\">Page %1 of %2</p>").arg(kPageMark).arg(kPagesMark);
    const QPageLayout a4 = reportPageLayout();
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(12, 10, 12, 10));
    const auto tooWide = [](int r) {
        return QStringLiteral("<tr><td class=\"amount\">%1</td><td>%2</td><td>0</td><td>0</td></tr>")
            .arg(r)
            .arg(r == 120 ? QStringLiteral("9 999 999 999 999 999 999 999 999 999 999 999") : QStringLiteral("1"));
    };
    struct Case {
        QString html;
        QPageLayout page;
    };
    std::vector<Case> cases { { schedule(0, 600), a4 }, { schedule(2, 150), letter }, { schedule(0, 200, tooWide), a4 },
        // the table starting low on its first page, down to the heading
        // having no room for a row under it
        { schedule(40, 60), a4 }, { schedule(44, 60), a4 }, { schedule(45, 60), a4 }, { schedule(46, 60), a4 } };
    for (int before = 1; before <= 6; ++before)
        cases.push_back({ schedule(before, 90), a4 });

    QTemporaryDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString placed = dir.filePath(QStringLiteral("placed.pdf"));
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        ReportDocument byRows(cases[i].html, footer);
        ASSERT_EQ(byRows.writePdf(placed, QStringLiteral("Schedule"), cases[i].page), "");
        // A comment after the table keeps it from being placed row by row.
        QString html = cases[i].html;
        html.replace(QStringLiteral("</table>"), QStringLiteral("</table><!-- laid out whole -->"));
        ReportDocument byLayout(html, footer);
        ASSERT_EQ(byLayout.writePdf(whole, QStringLiteral("Schedule"), cases[i].page), "");
        const QString expected = wordsAndPlaces(whole);
        ASSERT_GT(expected.count(QStringLiteral("(page)")), 0) << i;
        EXPECT_EQ(firstDifference(wordsAndPlaces(placed), expected), "") << "case " << i;
    }
}

} // namespace
} // namespace nettora::test
