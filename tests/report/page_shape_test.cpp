#include "pdf_words.h"
#include "report/page_shape.h"
#include "report/report_document.h"
#include "report/template_renderer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nettora::test {
namespace {

// A check sheet: the employee's name in a narrow cell (a long one wraps),
// the period, and a column of figures.
QString sheet(const QString& name, const QStringList& figures, const QString& extraRow = {})
{
    QString html = QStringLiteral("<html><head><title>Monthly</title>%1</head><body>"
                                  "<p class=\"title\">Monthly</p><table width=\"40%\"><tr><td><b>%2</b></td></tr>"
                                  "</table><p>01/03/2014 &#8211; 28/02/2015 &copy;</p>"
                                  "<table width=\"80%\" cellspacing=\"0\" cellpadding=\"3\">")
                       .arg(houseStyle(), name);
    for (qsizetype i = 0; i < figures.size(); ++i)
        html += QStringLiteral("<tr><td width=\"60%\">Line %1</td><td width=\"10%\" class=\"unit\">R</td>"
                               "<td width=\"30%\" class=\"amount\">%2</td></tr>")
                    .arg(i + 1)
                    .arg(figures[i]);
    return html + extraRow + QStringLiteral("</table></body></html>");
}

const QStringList kFigures { "20 000.00", "1 500.00", "2 407.29" };

TEST(PageShape, ReadsTheTextsOfAReportOfItsShapeOnly)
{
    const std::optional<PageShape> shape = PageShape::of(sheet("Thandi Nkosi", kFigures));
    ASSERT_TRUE(shape);
    const struct {
        const char* what;
        QString html;
        std::optional<QStringList> texts; // the name and the figures; none: not of the shape
    } cases[] = {
        { "other name and figures", sheet("Pieter van Wyk", { "35 000.00", "0.00", "9 576.79" }),
            QStringList { "Pieter van Wyk", "35 000.00", "0.00", "9 576.79" } },
        { "references read, blanks made single", sheet("Smith &amp;   Sons&#39;\nTrading", kFigures),
            QStringList { "Smith & Sons' Trading", "20 000.00", "1 500.00", "2 407.29" } },
        { "a row more", sheet("Thandi Nkosi", kFigures, "<tr><td>Extra</td></tr>"), std::nullopt },
        { "a text kept as written changed", sheet("Thandi Nkosi", kFigures).replace("&copy;", "&reg;"), std::nullopt },
        { "a blank before a text", sheet(" Thandi Nkosi", kFigures), std::nullopt },
        { "a text made empty", sheet("", kFigures), std::nullopt },
        { "a reference not read here", sheet("Thandi &eacute;", kFigures), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::vector<QString>> texts = shape->textsOf(c.html);
        ASSERT_EQ(texts.has_value(), c.texts.has_value());
        if (!texts)
            continue;
        // The marks: the title line, the name, then each row's line, unit
        // and figure (the period holds a reference not read here, and is
        // kept as written).
        ASSERT_EQ(texts->size(), shape->marks());
        EXPECT_EQ((*texts)[1], (*c.texts)[0]);
        for (qsizetype i = 0; i < kFigures.size(); ++i)
            EXPECT_EQ((*texts)[static_cast<std::size_t>(4 + 3 * i)], (*c.texts)[i + 1]);
    }
}

TEST(PageShape, TextsThatWouldNotShowAsWrittenAreNeverMarks)
{
    EXPECT_FALSE(PageShape::of(QStringLiteral("<p>no body</p>")));
    EXPECT_FALSE(PageShape::of(QStringLiteral("<body><pre>a  b</pre></body>")));
    EXPECT_FALSE(PageShape::of(QStringLiteral("<body><p style=\"white-space: pre\">a  b</p></body>")));
    EXPECT_FALSE(PageShape::of(QStringLiteral("<body><p>a") + PageShape::kMark + QStringLiteral("</p></body>")));
}

// Each page painted from one document refilled page after page lands word
// for word where the page read and laid out on its own puts it: a name long
// enough to wrap, wider figures, references, and a page of another shape in
// between that the document refuses and is left unchanged by.
TEST(PageShape, ARefilledDocumentPaintsEachPageAsTheReportReadAfresh)
{
    const QString longName
        = QStringLiteral("Nomvula Precious Dlamini-Mthembu of Erf 1234 Extension 56 Soweto, Johannesburg");
    const QString pages[] = {
        sheet("Thandi Nkosi", kFigures),
        sheet(longName, { "1 234 567.89", "0.00", "12.50" }),
        sheet("Smith &amp; Sons", { "7.00", "123 456.00", "1 000 000.00" }),
        sheet("Lerato Khumalo", kFigures),
    };
    const QString footer = QStringLiteral("<p>Page %1 of %2</p>").arg(kPageMark).arg(kPagesMark);
    QTemporaryDir dir;
    std::unique_ptr<ReportDocument> shaped = ReportDocument::ofShape(pages[0], footer);
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(shaped->refill(pages[i], footer));
            EXPECT_FALSE(shaped->refill(sheet("Other", kFigures, "<tr><td>Extra</td></tr>"), footer));
            EXPECT_FALSE(shaped->refill(pages[i], QStringLiteral("<p>Another footer</p>")));
        }
        const QString refilled = dir.filePath(QStringLiteral("refilled%1.pdf").arg(i));
        const QString afresh = dir.filePath(QStringLiteral("afresh%1.pdf").arg(i));
        ASSERT_EQ(shaped->writePdf(refilled, "Sheet"), "");
        ReportDocument own(pages[i], footer);
        ASSERT_EQ(own.writePdf(afresh, "Sheet"), "");
        const QString expected = wordsAndPlaces(afresh);
        ASSERT_TRUE(expected.contains(i == 2 ? "Smith" : "Line"));
        EXPECT_EQ(firstDifference(wordsAndPlaces(refilled), expected), "");
    }
}

} // namespace
} // namespace nettora::test
