#pragma once

#include "app/widgets/calculator_form.h"
#include "app/widgets/calculator_window.h"
#include "core/car/car_records.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace nettora {

class EditField;

// The car allowance window ("Travel Allowance"): the deduction against a
// travel allowance for one vehicle, by actual costs ("Accurate record kept"
// answered "&Yes") or by the deemed costs of the vehicle cost table
// ("&No"). Its inputs live in the program's travel-allowance record, so they
// are there again when the window is reopened; only the period starts
// afresh, as the whole tax year. Calculate (also Enter, either check box,
// Print and closing) runs calculateTravelAllowance; the window shows the inputs and
// results of the method chosen, the other method's results kept in place
// out of sight.
class CarAllowanceWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarAllowanceWindow)
public:
    explicit CarAllowanceWindow(AppContext& context, QWidget* parent = nullptr);
    ~CarAllowanceWindow() override;

    // The inputs, then the results of the method chosen.
    QString resultsText() const override;

protected:
    Outcome runCalculation() override;
    Printout printout() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Form = CalculatorForm<TravelAllowanceInputs, TravelAllowanceResults>;

    void buildInputs();
    void addMethodChoice(const InputField<TravelAllowanceInputs>& method);
    void buildResults();
    // The inputs and results of the method chosen (CarAllEnableInputs,
    // CarAllShowResults).
    void showMethod();
    void refuseSinglePayment(const FieldSpec& typed);
    // Escape: the field that has the focus gets back what it held when it
    // was entered.
    void restoreEntry();

    TravelAllowanceRecord& record_;
    Form form_;
    // The results of each method, in one place beside the inputs.
    QWidget* deemedArea_;
    QWidget* actualArea_;
    Form deemed_;
    Form actual_;
    QLineEdit* daysCover_ = nullptr;
    QPointer<EditField> entered_;
    QString enteredText_;
};

} // namespace nettora
