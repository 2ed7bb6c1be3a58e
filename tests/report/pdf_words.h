#pragma once

#include <QString>

#include <string>

namespace nettora::test {

// Every word of a PDF file with its place, as pdftotext finds them, page
// by page; the words of a page in order of their text and place, not of the
// order they were drawn in.
QString wordsAndPlaces(const QString& pdf);

// The first line where two lists of words and places differ, both ways;
// empty when they agree. Places agree to a thousandth of a point: the PDF
// writer prints them to a millionth, where two sums of the same figures in
// another order can already part.
std::string firstDifference(const QString& a, const QString& b);

} // namespace nettora::test
