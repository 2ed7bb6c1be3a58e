/*
 * Builds a modeless dialog with its texts, a check box and an OK button, and places it afresh over
 * the main window each time it is shown. The check box holds the inverse of the stored preference:
 * showOverMainWindow() reads the preference into it and done() writes it back, so a tick counts
 * only once the box closes. The Preferences object is held by reference and must outlive the
 * dialog.
 */
#include "app/shell/about_box.h"

#include "app/base/preferences.h"
#include "app/shell/version_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nettora {

namespace {

QLabel* addLabel(QVBoxLayout* column, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    column->addWidget(label);
    return label;
}

} // namespace

AboutBox::AboutBox(Preferences& preferences, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , preferences_(preferences)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Nettora 2015..."));
    setModal(false);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize); // a fixed border

    QLabel* title = addLabel(column, QStringLiteral("Nettora 2015"), this);
    QFont big = title->font();
    // Scaled from the font in use rather than set to a fixed size, so a 10 point font gives an 18
    // point title.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    addLabel(column,
        QStringLiteral("Salary packages, employees' tax, car and business calculations "
                       "for the tax year 1 March 2014 to 28 February 2015"),
        this);

    QLabel* version = addLabel(column, QStringLiteral("Version: ") + programVersionText(), this);
    version->setObjectName(QStringLiteral("Label1_3"));

    column->addSpacing(8);
    addLabel(column,
        QStringLiteral("Vlakvark Payroll Software cc\n"
                       "P.O. Box 0000, Vlakvark Park, 0000\n"
                       "E-mail: support@vlakvark.example\n"
                       "Web: www.vlakvark.example"),
        this);

    column->addSpacing(8);
    QLabel* notice = addLabel(column,
        QStringLiteral("This program is protected by copyright. You may use it on the computers your licence "
                       "covers; you may not copy, sell or pass it on without the maker's written consent. The "
                       "figures it produces are a guide based on the tax tables of the year: check them before "
                       "you rely on them. The maker accepts no responsibility for any loss that follows from "
                       "their use."),
        this);
    // A word-wrapped label can shrink to a narrow, tall column; as the layout fixes the dialog's
    // size, this width decides how wide the whole box becomes.
    notice->setMinimumWidth(420);

    column->addSpacing(8);
    check_ = new QCheckBox(QStringLiteral("Do not display this message again on start up"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    column->addWidget(check_);
    // Some desktops let Enter press the focused button, a check box too:
    // here Enter means "&OK" wherever the focus is, and only Space or a
    // click ticks the box.
    check_->installEventFilter(this);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    column->addLayout(buttons);
}

// Calling this while the box is already open sets the check box back to the stored choice,
// dropping a tick that closing has not yet saved.
void AboutBox::showOverMainWindow()
{
    check_->setChecked(!preferences_.viewAbout());
    // Placed once shown, when the size of its frame is known.
    show();
    if (QWidget* main = parentWidget()) {
        // Centred across the main window, a quarter of the way down.
        const QRect frame = main->frameGeometry();
        // With a main window 1000 wide at x = 100 and a box 400 wide, x becomes 100 + 600 / 2 =
        // 400; with heights 800 and 400 and y = 50, y becomes 50 + 400 / 4 = 150.
        move(frame.x() + (frame.width() - frameGeometry().width()) / 2,
            frame.y() + (frame.height() - frameGeometry().height()) / 4);
    }
    // The box is not modal, so it may already be open behind another window, where show() alone
    // would not bring it forward.
    raise();
    activateWindow();
    ok_->setFocus(Qt::OtherFocusReason);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == check_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The press alone clicks, but the release is swallowed as well, so one Enter gives one
            // click and the check box sees neither half of it.
            if (event->type() == QEvent::KeyPress)
                ok_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The choice is stored before the base class hides the box and sends its finished signals, so
// whatever they call already reads the new preference.
void AboutBox::done(int result)
{
    // "&OK", the close box and Escape all end here.
    preferences_.setViewAbout(!check_->isChecked());
    QDialog::done(result);
}

} // namespace nettora
