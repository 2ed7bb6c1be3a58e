/*
 * Turns a PDF into comparable text and finds where two such texts part. The first function runs
 * pdftotext, collects its word lines until a page ends, sorts them and joins the pages with a
 * marker line; the second walks two results line by line, allowing a small difference in the
 * numbers. If the tool yields nothing the result is an empty string, and two empty results agree,
 * so callers must check that the expected text holds something.
 */
#include "pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace nettora::test {

QString wordsAndPlaces(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    p.waitForFinished(60000);
    QStringList pages;
    QStringList words;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (line.contains(QStringLiteral("<word"))) {
            words.append(line.trimmed());
        } else if (line.contains(QStringLiteral("</page>"))) {
            // Places to a hundredth of a point order the words, so that
            // two that differ only in the millionths sort alike.
            static const QRegularExpression number(QStringLiteral(R"(-?\d+\.\d+)"));
            // Serves the sorting alone; the words kept in the list retain their full figures.
            // 12.345678 sorts as 12.35. The order is that of strings, so 100.00 comes before
            // 20.00, which does no harm as both files are sorted alike.
            const auto key = [](const QString& word) {
                QString k = word;
                for (auto m = number.globalMatch(word); m.hasNext();) {
                    const QString n = m.next().captured();
                    k.replace(n, QString::number(n.toDouble(), 'f', 2));
                }
                return k;
            };
            std::sort(words.begin(), words.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
            pages.append(words.join(u'\n'));
            words.clear();
        }
    }
    return pages.join(QStringLiteral("\n(page)\n"));
}

std::string firstDifference(const QString& a, const QString& b)
{
    static const QRegularExpression number(QStringLiteral(R"(-?\d+\.\d+)"));
    // Text outside the decimal numbers must match exactly; the numbers are then compared in pairs.
    // 12.3456 against 12.3460 passes, 12.345 against 12.347 does not.
    const auto sameLine = [](const QString& l, const QString& r) {
        QString lt = l;
        QString rt = r;
        lt.replace(number, QStringLiteral("#"));
        rt.replace(number, QStringLiteral("#"));
        if (lt != rt)
            return false;
        auto x = number.globalMatch(l);
        auto y = number.globalMatch(r);
        while (x.hasNext() && y.hasNext())
            if (std::abs(x.next().captured().toDouble() - y.next().captured().toDouble()) > 1e-3)
                return false;
        return true;
    };
    const QStringList x = a.split(u'\n');
    const QStringList y = b.split(u'\n');
    // Runs to the end of the longer list, a line past the end of the shorter one reading as empty,
    // so an extra word is reported too.
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const QString l = i < x.size() ? x[i] : QString();
        const QString r = i < y.size() ? y[i] : QString();
        if (!sameLine(l, r))
            return QStringLiteral("line %1:\n  %2\n  %3").arg(i + 1).arg(l.trimmed(), r.trimmed()).toStdString();
    }
    return {};
}

} // namespace nettora::test
