#pragma once

#include "app/widgets/calculator_window.h"
#include "core/car/car_records.h"
#include "core/car/company_car.h"
#include "core/car/company_car_register.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;

namespace nettora {

class FieldGrid;
class DateEdit;
class NumericEdit;
class TextEdit;

// The company-car window ("Full use of Company Car"): the register of the
// cars one employee used in the tax year, one vehicle at a time. Add,
// Delete, Forward and Back (wrapping round) move through the register;
// the vehicle's registration number gates the rest of the window. The
// register lives in the program's state, so closing and reopening the
// window shows vehicle 1 with everything typed. Calculate runs the
// fringe-benefit calculation over the whole register and shows the vehicle
// on view and the totals; Print writes one compcar row per vehicle.
class CompanyCarWindow final : public CalculatorWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanyCarWindow)
public:
    explicit CompanyCarWindow(AppContext& context, QWidget* parent = nullptr);
    ~CompanyCarWindow() override;

    const CompCarOutcome& lastCalculation() const { return last_; }

protected:
    Outcome runCalculation() override;
    void printTo(ReportDestination destination) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct NumberInput {
        NumericEdit* edit = nullptr;
        double CompanyCarVehicle::*member = nullptr;
    };
    struct TextInput {
        TextEdit* edit = nullptr;
        std::string CompanyCarVehicle::*member = nullptr;
    };
    struct FlagInput {
        QCheckBox* box = nullptr;
        std::int16_t CompanyCarVehicle::*member = nullptr;
    };
    struct Shown {
        NumericEdit* edit = nullptr;
        double (*value)(const CompanyCarResults&) = nullptr;
    };

    void build();
    CompanyCarVehicle& vehicle() { return editedVehicle(reg_); }
    // Puts the vehicle on view into the fields.
    void showVehicle();
    // Shows what the last calculation gave for the vehicle on view.
    void showCalculation(const CompCarOutcome& outcome);
    void applyAvailability(AvailabilityCause cause);
    void setCaption();
    void showSplitBox();

    void add();
    void remove();
    void move(bool forward);

    CompanyCarRegister& reg_;
    std::unique_ptr<FieldGrid> form_;
    CompCarOutcome last_;
    bool showing_ = false; // the fields are being filled from a vehicle
    bool dateErrorFlag_ = false;

    std::vector<NumberInput> numbers_;
    std::vector<TextInput> texts_;
    std::vector<FlagInput> flags_;
    std::vector<Shown> shown_;
    std::vector<QWidget*> others_; // every control the registration number gates

    TextEdit* regNumber_ = nullptr;
    QLabel* regLabel_ = nullptr;
    DateEdit* start_ = nullptr;
    DateEdit* end_ = nullptr;
    NumericEdit* days_ = nullptr;
    NumericEdit* totalDistance_ = nullptr;
    NumericEdit* busDistance_ = nullptr;
    NumericEdit* actual3802_ = nullptr;
    NumericEdit* fb3802_ = nullptr;
    NumericEdit* actualFuel_ = nullptr;
    NumericEdit* fuelComponent_ = nullptr;
    NumericEdit* adjust_ = nullptr;
    NumericEdit* totAdjust_ = nullptr;
    NumericEdit* totSars_ = nullptr;
    QCheckBox* split_ = nullptr;
    QCheckBox* sarsTable_ = nullptr;
    QLabel* monthlyLabel_ = nullptr;
    QLabel* reason_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* print_ = nullptr;
};

} // namespace nettora
