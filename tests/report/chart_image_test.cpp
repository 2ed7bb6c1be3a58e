// The loan's picture on the schedule reports: the PNG in its data address
// holds the chart exactly as it is drawn.
#include "charts/loan_chart_image.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace nettora {
namespace {

TEST(LoanChartImage, TheDataAddressHoldsThePictureAsDrawnPixelForPixel)
{
    LoanChart chart { .title = "Balance owing", .axisTitle = "Month", .lines = {} };
    ChartLine balance { .name = "Balance", .points = {} };
    ChartLine interest { .name = "Interest paid", .points = {} };
    for (int month = 0; month <= 600; ++month) {
        balance.points.push_back({ static_cast<double>(month), 100000.0 * (1.0 - month / 600.0) });
        interest.points.push_back({ static_cast<double>(month), 835.0 * month });
    }
    chart.lines = { balance, interest };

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

} // namespace
} // namespace nettora
