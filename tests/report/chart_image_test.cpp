// The loan's picture, as the windows show it and the schedule reports print
// it: the PNG in its data address holds the chart exactly as it is drawn,
// and every figure on its axes can be read.
#include "charts/loan_chart_image.h"

#include <QByteArray>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nettora {
namespace {

// A loan of `principal` paid off evenly over `last` months or years, with
// the interest paid growing as it goes.
LoanChart evenLoan(double principal, int last, const char* axis)
{
    LoanChart chart { .title = "Balance owing", .axisTitle = axis, .lines = {} };
    ChartLine balance { .name = "Balance", .points = {} };
    ChartLine interest { .name = "Interest paid", .points = {} };
    for (int k = 0; k <= last; ++k) {
        balance.points.push_back({ static_cast<double>(k), principal * (1.0 - static_cast<double>(k) / last) });
        interest.points.push_back({ static_cast<double>(k), principal * 0.5 * k / last });
    }
    chart.lines = { balance, interest };
    return chart;
}

// The chart laid out at a size as the report's image lays it out, with the texts it shows and the figures on its axes.
struct DrawnChart {
    QGraphicsScene scene;
    QChart* chart = nullptr;
    QStringList texts;
    QStringList bottom;
    QStringList side;

    DrawnChart(const LoanChart& c, QSize size)
        : chart(makeLoanChart(c))
    {
        scene.addItem(chart);
        layOutLoanChart(chart, size);
        for (const QGraphicsItem* item : scene.items())
            if (const auto* t = dynamic_cast<const QGraphicsTextItem*>(item); t && t->isVisible())
                texts << t->toPlainText();
        for (QAbstractAxis* axis : chart->axes()) {
            auto* marks = qobject_cast<QCategoryAxis*>(axis);
            EXPECT_NE(marks, nullptr);
            if (marks)
                (axis->orientation() == Qt::Horizontal ? bottom : side) = marks->categoriesLabels();
        }
    }
};

TEST(LoanChartImage, TheDataAddressHoldsThePictureAsDrawnPixelForPixel)
{
    const LoanChart chart = evenLoan(100000.0, 600, "Month");
    const std::string uri = loanChartDataUri(chart);
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(uri.rfind(prefix, 0), 0u);
    QImage decoded;
    ASSERT_TRUE(
        decoded.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(uri.substr(prefix.size()))), "PNG"));
    const QImage drawn = loanChartImage(chart).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(decoded.size(), drawn.size());
    EXPECT_TRUE(decoded.convertToFormat(QImage::Format_ARGB32) == drawn);
}

TEST(LoanChartImage, EveryFigureOnTheAxesIsWholeEvenlySpacedAndGroupedInThrees)
{
    // Grouping is the program's, not the system's: a comma-decimal
    // language must not change it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* what;
        double principal;
        int last;
        const char* axis;
        QSize size;
        const char* highestAmount;
    } cases[] = {
        { "600 months in the window", 2000000.0, 600, "Month", { 400, 300 }, "2 000 000" },
        { "600 months in the report", 2000000.0, 600, "Month", { 900, 420 }, "2 000 000" },
        { "240 months in the window", 1200000.0, 240, "Month", { 400, 300 }, "1 000 000" },
        { "30 months", 10000.0, 30, "Month", { 400, 300 }, "10 000" },
        { "50 years in the window", 5000000.0, 50, "Year", { 400, 300 }, "5 000 000" },
        { "3 years", 10000.0, 3, "Year", { 900, 420 }, "10 000" },
        { "a loan of a few rand", 3.0, 3, "Month", { 400, 300 }, "3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawnChart d(evenLoan(c.principal, c.last, c.axis), c.size);
        // Nothing cut short to "..." for want of room.
        for (const QString& t : d.texts)
            EXPECT_FALSE(t.contains(QStringLiteral("..."))) << t.toStdString();
        // Whole months or years at a steady step from 0, with room to read
        // them: not a mark per month on a long loan.
        ASSERT_GE(d.bottom.size(), 3);
        EXPECT_LE(d.bottom.size(), 13);
        const int step = d.bottom[1].toInt();
        EXPECT_GT(step, 0);
        for (int k = 0; k < d.bottom.size(); ++k)
            EXPECT_EQ(d.bottom[k], QString::number(k * step));
        EXPECT_GT((d.bottom.size()) * step, c.last);
        if (QLatin1String(c.axis) == QLatin1String("Month") && c.last >= 60) {
            EXPECT_EQ(step % 12, 0) << "marks on whole years of months";
        }
        // Amounts grouped as the program shows them, up to the loan.
        ASSERT_GE(d.side.size(), 3);
        EXPECT_EQ(d.side.front(), QStringLiteral("0"));
        EXPECT_TRUE(d.side.contains(QLatin1String(c.highestAmount))) << d.side.join('|').toStdString();
        for (const QString& amount : d.side)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}( \\d{3})*$")).match(amount).hasMatch())
                << amount.toStdString();
        // The figures shown are the figures marked.
        for (const QString& mark : d.bottom + d.side)
            EXPECT_TRUE(d.texts.contains(mark)) << mark.toStdString() << " in " << d.texts.join('|').toStdString();
    }
    QLocale::setDefault(before);
}

TEST(LoanChartImage, AChartWithoutFiguresShowsItsTitleAndNoMarks)
{
    // The loan buster before a loan is given: one point at 0 per line.
    LoanChart none { .title = "Balance owing, month by month", .axisTitle = "Month", .lines = {} };
    none.lines.push_back({ .name = "Without extra payments", .points = { { 0.0, 0.0 } } });
    LoanChart nothingOwed = evenLoan(0.0, 12, "Month");
    for (const LoanChart& chart : { none, nothingOwed }) {
        const DrawnChart d(chart, { 400, 300 });
        EXPECT_TRUE(d.chart->axes().isEmpty());
        for (const QString& t : d.texts)
            EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\d")))) << t.toStdString();
        EXPECT_TRUE(d.texts.contains(QString::fromStdString(chart.title)));
    }
}

} // namespace
} // namespace nettora
