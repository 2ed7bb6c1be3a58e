/*
 * Finds and starts a calculator program of the desktop, trying a list of names in turn.
 */
#include "app/shell/system_calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace nettora {

QStringList defaultCalculatorPrograms()
{
    return {
        QStringLiteral("gnome-calculator"),
        QStringLiteral("kcalc"),
        QStringLiteral("galculator"),
        QStringLiteral("qalculate-gtk"),
        QStringLiteral("mate-calc"),
        QStringLiteral("xcalc"),
        QStringLiteral("CALC"),
        QStringLiteral("calc"),
    };
}

bool startCalculator(const QStringList& programs)
{
    for (const QString& name : programs) {
        const QString path = QStandardPaths::findExecutable(name);
        // A program that is found but fails to start does not end the search; the next name is
        // tried. An empty list gives false.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

} // namespace nettora
