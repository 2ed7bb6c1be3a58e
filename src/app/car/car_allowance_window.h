#pragma once

#include "app/widgets/calculator_window.h"
#include "core/car/car_records.h"
#include "core/car/company_car.h"
#include "core/common/day_number.h"

#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace nettora {

class FieldGrid;
class DateEdit;
class NumericEdit;
class TextEdit;
struct CarAllowanceField;

// The car allowance window ("Travel Allowance"): the deduction against a
// travel allowance for one vehicle, by actual costs ("Accurate record kept"
// answered "&Yes") or by the deemed costs of the vehicle cost table
// ("&No"). Its inputs live in the program's travel-allowance record, so they
// are there again when the window is reopened; only the period starts
// afresh, as the whole tax year. Calculate (also Enter, either check box,
// Print and closing) runs CarAllCalc and shows the layout of the method.
class CarAllowanceWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarAllowanceWindow)
public:
    explicit CarAllowanceWindow(AppContext& context, QWidget* parent = nullptr);
    ~CarAllowanceWindow() override;

    DayNumber periodStart() const { return periodStart_; }
    DayNumber periodEnd() const { return periodEnd_; }

protected:
    Outcome runCalculation() override;
    void printTo(ReportDestination destination) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Input {
        const CarAllowanceField* field = nullptr;
        QWidget* edit = nullptr;
        QLabel* label = nullptr;
        QLabel* suffix = nullptr;
    };
    struct Result {
        NumericEdit* edit = nullptr;
        double (*value)(const TravelAllowanceRecord&) = nullptr;
    };

    void buildInputs();
    QWidget* buildDeemedResults();
    QWidget* buildActualResults();
    void fillFromRecord();
    // CarAllEnableInputs and CarAllShowResults: the inputs and results of
    // the method chosen.
    void showMethod();
    void showResults();
    void storeNumber(const CarAllowanceField& f, NumericEdit* edit, double value);
    void storeDate(const CarAllowanceField& f, DateEdit* edit, DayNumber day);
    void dateRefused(const CarAllowanceField& f, DateEdit* edit);
    void rememberEntry(const CarAllowanceField& f, QWidget* edit);
    void restoreEntry();

    TravelAllowanceRecord& record_;
    std::unique_ptr<FieldGrid> form_;
    DayNumber periodStart_;
    DayNumber periodEnd_;
    std::vector<Input> inputs_;
    std::vector<Result> results_;
    QRadioButton* yes_ = nullptr;
    QRadioButton* no_ = nullptr;
    QCheckBox* includeFuel_ = nullptr;
    QCheckBox* includeMaintenance_ = nullptr;
    QWidget* deemed_ = nullptr;
    QWidget* actual_ = nullptr;
    QWidget* daysCover_ = nullptr;
    QPushButton* ok_ = nullptr;
    // Escape: the field that last took the focus and the text it had then.
    QPointer<QWidget> entered_;
    const CarAllowanceField* enteredField_ = nullptr;
    QString enteredText_;
};

} // namespace nettora
