/*
 * Keeps the user's preferences in a QSettings store opened afresh for each call, so a Preferences
 * object holds just the file name and no cached values. Both setters call sync() before they
 * return.
 */
#include "app/base/preferences.h"

#include <QSettings>

#include <memory>

namespace nettora {

namespace {

const QString kViewAbout = QStringLiteral("ViewAbout");
const QString kRecent = QStringLiteral("RecentCalculations");
constexpr qsizetype kRecentCount = 8;

std::unique_ptr<QSettings> open(const QString& file)
{
    if (file.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("Nettora"), QStringLiteral("Nettora 2015"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

Preferences::Preferences(QString file)
    : file_(std::move(file))
{
}

bool Preferences::viewAbout() const
{
    return open(file_)->value(kViewAbout, true).toBool();
}

void Preferences::setViewAbout(bool show)
{
    auto s = open(file_);
    s->setValue(kViewAbout, show);
    // Written at once: the next start-up must see it even if this run
    // does not end normally.
    s->sync();
}

QStringList Preferences::recentCalculations() const
{
    return open(file_)->value(kRecent).toStringList();
}

void Preferences::addRecentCalculation(const QString& path)
{
    QStringList list = recentCalculations();
    // Taking the path out first moves a repeated calculation to the front instead of listing it
    // twice: adding B to A, B, C gives B, A, C.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentCount)
        list.removeLast();
    auto s = open(file_);
    s->setValue(kRecent, list);
    s->sync();
}

} // namespace nettora
